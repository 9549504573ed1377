#pragma once

#include <string_view>

#include "store/task_store.h"
#include "ui/ports/main_view.h"
#include "ui/texts/messages.h"

namespace quorlin {

// After a write: where the store's folder could not be locked, the log says so once.
inline void NoteUnguardedWrites(MainView& view, const WriteNotes& notes) {
  if (notes.unguarded) view.AppendLogOnce(texts::kUnguardedWrites);
}

}  // namespace quorlin
