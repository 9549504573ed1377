/*
 * Builds the table of tasks for the profile tests, each a label with a GBK task name and a lesson
 * list. In each case one of the two fields holds bytes that the profile functions parse specially.
 * The other field stays the ordinary `task` or `lessons`, so a failure points at the field that
 * changed. LongLessonList makes a mixed GBK and ASCII list of an exact byte count for the long
 * case.
 */
#include "store_cases.h"

#include "support/gbk.h"

namespace quorlin::testing {

// Whole lessons are added while they fit, then ASCII 'x' fills the rest. The result is exactly
// `bytes` long and never cuts a GBK character. If `bytes` is smaller than one lesson, the list is
// all 'x'; 0 gives an empty list.
Text LongLessonList(size_t bytes) {
  const Text lesson = Gbk(u8"第12课 长篇阅读|");
  Text lessons;
  while (lessons.size() + lesson.size() <= bytes) lessons += lesson;
  lessons.append(bytes - lessons.size(), 'x');
  return lessons;
}

std::vector<StoreCase> StoreCases() {
  const Text task = Gbk(u8"英语语法");
  const Text lessons = Gbk(u8"第1课 时态|第2课 从句");
  // Unlike the ' ' and '\t' cases, this blank is two bytes, neither of them ASCII.
  const Text ideographicSpace = "\xA1\xA1";
  // 億 墊 end in "|", 嘯 擺 in "[", 乗 in "\" and 乚 in "]".
  const Text secondBytes = Gbk(u8"億墊嘯擺") + "\x81\x5C\x81\x5D";
  // The quote cases cover matched, unmatched and unlike quotes, and quotes that are the whole
  // value. The blank cases place spaces, tabs or ideographic spaces at either end. The
  // lessons-only cases keep the ordinary `task` as the section, so each value is read from the
  // same section.
  return {
      {"plain task", task, lessons},
      {"brackets in the name", Gbk(u8"语法[上]册"), lessons},
      {"closing bracket first in the name", "]" + task, lessons},
      {"opening bracket first in the name", "[" + task, lessons},
      {"comment and separator signs in the name", Gbk(u8"语法;=|#册"), lessons},
      {"semicolon first in the name", ";" + task, lessons},
      {"hash first in the name", "#" + task, lessons},
      {"name in double quotes", "\"" + task + "\"", lessons},
      {"name in single quotes", "'" + task + "'", lessons},
      {"name with an opening double quote", "\"" + task, lessons},
      {"name with blanks at both ends", " \t" + task + "\t ", lessons},
      {"name with ideographic spaces at both ends", ideographicSpace + task + ideographicSpace, lessons},
      {"name with GBK second bytes [ \\ ] |", secondBytes, lessons},
      {"name with full-width, Greek, Cyrillic and Roman-numeral letters", Gbk(u8"ＡαАⅰ"), lessons},
      {"name with 0x80 (the euro sign in code page 936)", "\x80" + task, lessons},
      {"name with 0xFF", task + "\xFF", lessons},
      {"brackets in the lessons", Gbk(u8"[第1课]|第2课]"), lessons},
      {"comment and separator signs in the lessons", task, Gbk(u8";第1课|#第2课|a=b|x;y")},
      {"lessons in double quotes", task, "\"" + lessons + "\""},
      {"lessons in single quotes", task, "'" + lessons + "'"},
      {"lessons with an opening double quote", task, "\"" + lessons},
      {"lessons with a closing double quote", task, lessons + "\""},
      {"lessons with an opening single quote", task, "'" + lessons},
      {"lessons with a closing single quote", task, lessons + "'"},
      {"lessons between unlike quotes", task, "\"" + lessons + "'"},
      {"lessons that are one double quote", task, "\""},
      {"lessons that are two double quotes", task, "\"\""},
      {"lessons in quotes inside blanks", task, " \"" + lessons + "\" "},
      {"lessons with a leading space", task, " " + lessons},
      {"lessons with a trailing space", task, lessons + " "},
      {"lessons with tabs at both ends", task, "\t" + lessons + "\t"},
      {"lessons that are one space", task, " "},
      {"lessons with ideographic spaces at both ends", task, ideographicSpace + lessons + ideographicSpace},
      {"empty lessons", task, ""},
      {"lessons with GBK second bytes [ \\ ] |", task, secondBytes + "|" + secondBytes},
      {"lessons ending in 0x80", task, lessons + "\x80"},
      {"lessons with 0xFF", task, "\xFF" + lessons + "\xFF"},
      {"lessons of 12000 bytes", task, LongLessonList(12000)},
  };
}

}  // namespace quorlin::testing
