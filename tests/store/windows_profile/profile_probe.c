/* Runs Windows profile functions (the ANSI ones) for the store tests, under Wine.
 *
 * Usage: profile_probe.exe COMMANDS RESULTS
 *
 * COMMANDS holds one command a line: a word, then its arguments, each as "x" followed by the hex of its
 * bytes (so that GBK, blanks and line breaks pass unchanged, and "x" alone is an empty argument):
 *   names FILE                    GetPrivateProfileSectionNamesA
 *   get FILE SECTION KEY [SIZE]   GetPrivateProfileStringA, no default; SIZE is the buffer's size
 *   keys FILE SECTION             GetPrivateProfileStringA with no key: the section's key names
 *   section FILE SECTION          GetPrivateProfileSectionA: the section's lines
 *   set FILE SECTION KEY VALUE    WritePrivateProfileStringA
 * RESULTS gets "acp N" (the ANSI code page) and then one line for each command: the number the function
 * returned, then the bytes it gave as "x" and hex: as many as it returned, and for the lists the closing
 * zero too. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

enum { kBigBuffer = 1 << 20, kMaxArguments = 5 };

typedef struct {
  char *bytes; /* zero-terminated */
  size_t length;
} Argument;

static int HexDigit(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/* Decodes "x" + hex in place; returns 0 when the field is not that. */
static int DecodeArgument(char *field, Argument *argument) {
  size_t length = strlen(field);
  if (length == 0 || field[0] != 'x' || (length - 1) % 2 != 0) return 0;
  char *out = field;
  for (size_t at = 1; at < length; at += 2) {
    int high = HexDigit((unsigned char)field[at]);
    int low = HexDigit((unsigned char)field[at + 1]);
    if (high < 0 || low < 0) return 0;
    *out++ = (char)(high * 16 + low);
  }
  *out = '\0';
  argument->bytes = field;
  argument->length = (size_t)(out - field);
  return 1;
}

static void WriteResult(FILE *results, unsigned long returned, const char *bytes, size_t length) {
  fprintf(results, "%lu x", returned);
  for (size_t at = 0; at < length; ++at) fprintf(results, "%02x", (unsigned char)bytes[at]);
  fputc('\n', results);
}

static int RunCommand(char *line, char *buffer, FILE *results) {
  char *word = strtok(line, " \r\n");
  if (word == NULL) return 1;
  Argument arguments[kMaxArguments];
  int count = 0;
  for (char *field = strtok(NULL, " \r\n"); field != NULL; field = strtok(NULL, " \r\n")) {
    if (count == kMaxArguments || !DecodeArgument(field, &arguments[count])) return 0;
    ++count;
  }
  memset(buffer, 0x7f, kBigBuffer);
  if (strcmp(word, "names") == 0 && count == 1) {
    DWORD returned = GetPrivateProfileSectionNamesA(buffer, kBigBuffer, arguments[0].bytes);
    WriteResult(results, returned, buffer, (size_t)returned + 1);
  } else if (strcmp(word, "get") == 0 && (count == 3 || count == 4)) {
    DWORD size = count == 4 ? (DWORD)strtoul(arguments[3].bytes, NULL, 10) : kBigBuffer;
    if (size > kBigBuffer) return 0;
    DWORD returned = GetPrivateProfileStringA(arguments[1].bytes, arguments[2].bytes, NULL, buffer, size,
                                              arguments[0].bytes);
    WriteResult(results, returned, buffer, returned);
  } else if (strcmp(word, "keys") == 0 && count == 2) {
    DWORD returned =
        GetPrivateProfileStringA(arguments[1].bytes, NULL, NULL, buffer, kBigBuffer, arguments[0].bytes);
    WriteResult(results, returned, buffer, (size_t)returned + 1);
  } else if (strcmp(word, "section") == 0 && count == 2) {
    DWORD returned = GetPrivateProfileSectionA(arguments[1].bytes, buffer, kBigBuffer, arguments[0].bytes);
    WriteResult(results, returned, buffer, (size_t)returned + 1);
  } else if (strcmp(word, "set") == 0 && count == 4) {
    BOOL written = WritePrivateProfileStringA(arguments[1].bytes, arguments[2].bytes, arguments[3].bytes,
                                              arguments[0].bytes);
    WriteResult(results, written ? 1 : 0, "", 0);
  } else {
    return 0;
  }
  return 1;
}

int main(int argc, char **argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: profile_probe COMMANDS RESULTS\n");
    return 2;
  }
  FILE *commands = fopen(argv[1], "rb");
  FILE *results = fopen(argv[2], "wb");
  char *buffer = malloc(kBigBuffer);
  /* A line holds at most five hex-coded arguments of a long value each. */
  size_t lineSize = 8 * (size_t)kBigBuffer;
  char *line = malloc(lineSize);
  if (commands == NULL || results == NULL || buffer == NULL || line == NULL) {
    fprintf(stderr, "profile_probe: cannot open %s or %s\n", argv[1], argv[2]);
    return 2;
  }
  fprintf(results, "acp %u\n", GetACP());
  int status = 0;
  while (fgets(line, (int)lineSize, commands) != NULL) {
    if (!RunCommand(line, buffer, results)) {
      fprintf(results, "bad command\n");
      status = 1;
    }
  }
  fclose(commands);
  return fclose(results) == 0 ? status : 2;
}
