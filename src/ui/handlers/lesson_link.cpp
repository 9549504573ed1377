/*
 * Opens a lesson's address only when IsOpenableAddress accepts it; a refused or failed opening is
 * logged with the address.
 */
#include "ui/handlers/lesson_link.h"

#include "progress/lesson_address.h"
#include "ui/texts/messages.h"

namespace quorlin {

void OpenLessonLink(MainView& view, Dialogs& dialogs, std::string_view address) {
  if (!IsOpenableAddress(address)) {
    view.AppendLog(Text(texts::kLinkRefused) + Text(address));
    return;
  }
  if (!dialogs.OpenAddress(address)) view.AppendLog(Text(texts::kLinkFailed) + Text(address));
}

}  // namespace quorlin
