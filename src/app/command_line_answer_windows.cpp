#include <windows.h>

#include <QByteArray>

#include "app/command_line_answer.h"

namespace quorlin {
namespace {

// A handle the program may write to: one it inherited (a pipe or file it was redirected to, a console it
// shares), not the empty or stale one a windowed program started without handles has.
bool Usable(HANDLE handle) {
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

// A console takes the text as UTF-16, whatever its code page; a pipe or a file gets UTF-8.
bool WriteTo(HANDLE handle, const QString& text) {
  if (IsConsole(handle)) {
    DWORD written = 0;
    return WriteConsoleW(handle, reinterpret_cast<const wchar_t*>(text.utf16()),
                         static_cast<DWORD>(text.size()), &written, nullptr) != 0;
  }
  const QByteArray bytes = text.toUtf8();
  DWORD written = 0;
  return WriteFile(handle, bytes.constData(), static_cast<DWORD>(bytes.size()), &written, nullptr) != 0 &&
         written == static_cast<DWORD>(bytes.size());
}

}  // namespace

void ShowCommandLineAnswer(const QString& text) {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  if (Usable(output) && WriteTo(output, text)) return;
  // Started from cmd.exe or PowerShell: the shell does not wait for a windowed program and has shown its
  // prompt again, so the answer starts on a line of its own. A program that has a console already (Wine
  // gives its windowed programs their parent's) cannot attach to one, and writes to its own.
  const bool attached = AttachConsole(ATTACH_PARENT_PROCESS) != 0;
  if (attached || GetLastError() == ERROR_ACCESS_DENIED) {
    const HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, 0, nullptr);
    const bool shown = console != INVALID_HANDLE_VALUE && WriteTo(console, QLatin1Char('\n') + text);
    if (console != INVALID_HANDLE_VALUE) CloseHandle(console);
    if (attached) FreeConsole();
    if (shown) return;
  }
  // Started from a shortcut or Explorer: no console to write to.
  MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(text.trimmed().utf16()), L"Quorlin",
              MB_OK | MB_ICONINFORMATION);
}

}  // namespace quorlin
