/*
 * Builds the HTTP clients of the online services from one factory and remembers where the running
 * executable lives. The download client is created lazily and reused until the factory is
 * replaced.
 */
#include "app/online_session.h"

#include <cstdlib>

#include "app/version.h"

namespace korvane {

LibraryContext LibraryIdentity(const OnlineSettings& online) {
  LibraryContext c;
  c.serviceUrl = online.libraryUrl;
  c.appVersion = ProgramVersion;
  c.userName = online.userName;
  c.userMail = online.userMail;
  return c;
}

OnlineSession::OnlineSession() {
  // Test runs verify their local TLS server against a certificate authority of their own.
  if (const char* ca = std::getenv("KORVANE_TEST_CA_FILE"); ca != nullptr && *ca != '\0')
    options_.caFile = ca;
  // The factory captures this, so each client gets options_ as it stands when the client is made.
  factory_ = [this] { return MakeCurlClient(options_); };
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // When the link cannot be read, the program folder and executable name stay empty and installed_
  // stays false.
  if (!ec) SetProgramLocation(exe.parent_path(), exe.filename().string());
}

void OnlineSession::SetClientFactory(ClientFactory factory) {
  factory_ = std::move(factory);
  // Dropping the cached client makes the next DownloadClient call use the new factory.
  download_.reset();
}

HttpClient& OnlineSession::DownloadClient() {
  if (!download_) download_ = factory_();
  return *download_;
}

}  // namespace korvane
