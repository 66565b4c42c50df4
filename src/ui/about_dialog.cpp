/*
 * Builds a read-only about box from an AboutFacts value: a bold caption, the version line, the
 * data folder the user can select, a package-manager note for an installed program, and clickable
 * project links. The Cancel button is hidden, so the box offers no cancel choice.
 */
#include "ui/about_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include "app/startup.h"
#include "app/version.h"
#include "core/strutil.h"
#include "online/texts.h"
#include "ui/qt_host.h"
#include "ui/ui_texts.h"

namespace korvane::ui {

AboutDialog::AboutDialog(QWidget* parent, const AboutFacts& facts)
    : FrameDialog(parent, QStringLiteral("О программе")) {
  CancelButton()->hide();
  auto* title = new QLabel(Q(MainCaption(false)), this);
  QFont f = title->font();
  f.setBold(true);
  // The caption is 1.3 times the inherited size. For example, 9 pt becomes 11.7 pt.
  f.setPointSizeF(f.pointSizeF() * 1.3);
  title->setFont(f);
  Content()->addWidget(title);
  Content()->addWidget(new QLabel(QString::fromUtf8(AboutVersion) + " " +
                                      Q(Format("%s ( %s )", ProgramVersion, ProgramVersion)),
                                  this));
  auto* folder = new QLabel(
      QString::fromUtf8(AboutDataFolder) + " " + QString::fromStdString(facts.dataFolder), this);
  folder->setObjectName(QStringLiteral("aboutDataFolder"));
  folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Content()->addWidget(folder);
  if (facts.installed) {
    auto* updates = new QLabel(QString::fromUtf8(texts::UpdateByPackageManager), this);
    updates->setObjectName(QStringLiteral("aboutUpdates"));
    updates->setWordWrap(true);
    Content()->addWidget(updates);
  }
  // The project's pages as Korvane.ini names them (section LINKS); none when it names none.
  QStringList lines;
  // Only these four keys are shown, always in this fixed order rather than the map's order. A key
  // missing from links is skipped.
  for (const char* id : {"urlMainSite", "urlBlog", "urlVK", "urlContact"}) {
    const auto it = facts.links.find(id);
    if (it == facts.links.end()) continue;
    // The value is escaped before it goes into the markup, so characters such as & or quotes
    // cannot break the anchor.
    const QString url = QString::fromStdString(it->second).toHtmlEscaped();
    // A value holding '@' but no "://" is taken as a mail address and gets a mailto link. Any
    // other value is linked as it stands.
    lines << (url.contains(QLatin1Char('@')) && !url.contains(QStringLiteral("://"))
                  ? QStringLiteral("<a href=\"mailto:%1\">%1</a>").arg(url)
                  : QStringLiteral("<a href=\"%1\">%1</a>").arg(url));
  }
  if (!lines.isEmpty()) {
    auto* label = new QLabel(lines.join(QStringLiteral("<br>")), this);
    // A click opens the link through the desktop's handler instead of only emitting linkActivated.
    label->setOpenExternalLinks(true);
    Content()->addWidget(label);
  }
}

}  // namespace korvane::ui
