/*
 * Checks the GBK conversion to and from QString, both for round trips and against fixed bytes.
 */
#include "ui/gbk_qt.h"

#include <gtest/gtest.h>

#include <string>

#include "support/gbk.h"

namespace quorlin {
namespace {

using testing::Gbk;

TEST(GbkQtTest, ValidTextsSurviveTheRoundTrip) {
  // The texts include an empty string, emoji, Hangul, a rare ideograph and a U+FEFF.
  for (const char8_t* text :
       {u8"", u8"日志：", u8"\r\n若删除任务 建议重启软件！", u8"abc 123", u8"学习😀 한국어 𠀀\uFEFF"}) {
    EXPECT_EQ(ToGbk(FromGbk(Gbk(text))), Gbk(text));
  }
}

TEST(GbkQtTest, ShowsFourByteFormsAsTheirCharacters) {
  EXPECT_EQ(FromGbk("a\x94\x39\xFC\x36\xD6\xD0"), QString::fromUtf8(u8"a😀中"));
  EXPECT_EQ(ToGbk(QString::fromUtf8(u8"a😀中")), "a\x94\x39\xFC\x36\xD6\xD0");
}

}  // namespace
}  // namespace quorlin
