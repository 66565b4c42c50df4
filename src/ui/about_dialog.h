#pragma once

#include <map>
#include <string>

#include "ui/frame_dialog.h"

namespace korvane::ui {

// What the about box tells beside the version and the project's pages.
struct AboutFacts {
  std::map<std::string, std::string> links;  // section LINKS of Korvane.ini
  std::string dataFolder;
  bool installed = false;  // installed in the system: the package manager updates it
};

// "О программе".
class AboutDialog : public FrameDialog {
  Q_OBJECT
 public:
  AboutDialog(QWidget* parent, const AboutFacts& facts);
};

}  // namespace korvane::ui
