/*
 * Pins which texts are read as doubles, 32-bit integers and truth values, what is written for
 * them, and the exact error message for refused text. The decimal separator is shared state behind
 * the conversions, so the parameterised fixture holds a guard that sets it for one test and puts
 * it back. Case tables are written with a point and pass through a helper that swaps in the
 * separator under test, so one table serves both. The last tests close the loop: a double is
 * written, read back and compared with a value the standard library rounded on its own.
 */
#include "text/conversions.h"

#include "text/exceptions.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Runs each test with a chosen separator and restores the previous one.
class SeparatorGuard {
public:
    // The old separator is read before the body replaces it; in the other order the destructor
    // would restore the new one. If the setter throws, the destructor does not run, which is
    // harmless because a refused character leaves the setting as it was.
    explicit SeparatorGuard(char separator) : saved_(DecimalSeparator()) {
        SetDecimalSeparator(separator);
    }
    // Runs also when an ASSERT leaves the test early, so a failing test does not pass its
    // separator on to the next one.
    ~SeparatorGuard() { SetDecimalSeparator(saved_); }

private:
    char saved_;
};

// Writes the separator of a case: texts in the tables use '.', which each
// test replaces by the separator it runs with.
std::string WithSeparator(std::string text, char separator) {
    // Works on its own copy, so the shared tables stay as written. Every point is replaced: with a
    // comma "1.2.3" becomes "1,2,3" and "1,000.5" becomes "1,000,5", both still malformed.
    for (char& c : text)
        if (c == '.')
            c = separator;
    return text;
}

// Takes the text after the separator was swapped in, since the message has to quote exactly what
// was passed to the conversion.
std::string FloatError(const std::string& text) {
    return "'" + text + "' is not a valid floating point value";
}

// Other exception types pass through and fail the test. A conversion that succeeds yields "(no
// error)", which equals no expected message, so the comparison fails with a readable reason.
std::string ConvertErrorOf(const std::function<void()>& conversion) {
    try {
        conversion();
    } catch (const EConvertError& error) {
        return error.Message();
    }
    return "(no error)";
}

// gtest builds a new fixture for each test and parameter, so the separator is already set when a
// test body starts and is restored after it ends.
class BothSeparators : public ::testing::TestWithParam<char> {
protected:
    char separator() const { return GetParam(); }
    std::string Text(const std::string& text) const { return WithSeparator(text, separator()); }

private:
    SeparatorGuard guard_{GetParam()};
};

// gtest allows only letters, digits and underscores in test names, so the characters '.' and ','
// cannot serve as names themselves.
std::string SeparatorName(const ::testing::TestParamInfo<char>& info) {
    return info.param == '.' ? "Point" : "Comma";
}

struct NumberCase {
    const char* name;
    const char* text;
    double value;
};

// Lets SCOPED_TRACE(c) name the failing row; without it a failure inside the loop would not tell
// which text was read.
std::ostream& operator<<(std::ostream& out, const NumberCase& c) {
    return out << c.name << " \"" << c.text << "\"";
}

const double kSmallestDenormal = std::numeric_limits<double>::denorm_min();

// Values are compared exactly, so each is the double nearest to its text. 9007199254740993 is 2^53
// + 1, halfway between two doubles, and goes to the even one, 2^53. Results too small for a double
// are accepted as a zero that keeps its sign: "-1E-400" gives -0.0.
const std::vector<NumberCase> kAcceptedNumbers = {
    {"integer", "5", 5.0},
    {"trailing separator", "5.", 5.0},
    {"leading separator", ".5", 0.5},
    {"separator among digits", "5.25", 5.25},
    {"plus sign", "+5", 5.0},
    {"minus sign", "-5.25", -5.25},
    {"sign then separator", "-.5", -0.5},
    {"leading spaces", "   7", 7.0},
    {"trailing spaces", "7   ", 7.0},
    {"spaces around", "  -1.5  ", -1.5},
    {"exponent", "1E3", 1000.0},
    {"lower case exponent", "1e3", 1000.0},
    {"signed exponent", "25e-1", 2.5},
    {"plus exponent", "2.5E+2", 250.0},
    {"separator before exponent", "5.E1", 50.0},
    {"separator first with exponent", ".5e1", 5.0},
    {"leading zeros", "007.50", 7.5},
    {"zero", "0", 0.0},
    {"negative zero", "-0", -0.0},
    {"largest double", "1.7976931348623157E308", std::numeric_limits<double>::max()},
    {"smallest normal", "2.2250738585072014E-308", std::numeric_limits<double>::min()},
    {"smallest denormal", "4.9E-324", kSmallestDenormal},
    {"below half the smallest denormal", "1E-400", 0.0},
    {"negative underflow", "-1E-400", -0.0},
    {"huge exponent of zero", "0E99999", 0.0},
    {"correctly rounded", "0.1", 0.1},
    {"long mantissa", "3.14159265358979323846264338327950288", 3.141592653589793},
    {"halfway rounds to even", "9007199254740993", 9007199254740992.0},
    {"the bad number", "-10000000", -10000000.0},
};

// Spaces are tolerated only around the number, tabs nowhere, and an exponent needs at least one
// digit. Unlike underflow, overflow is an error: "1.8E308" lies just above the largest double,
// about 1.7977E308.
const std::vector<const char*> kRejectedNumbers = {
    "",
    "   ",
    ".",
    "-",
    "+.",
    "e3",
    ".e3",
    "1e",
    "1e+",
    "1E-",
    "++1",
    "+-1",
    "-+1",
    "1..2",
    "1.2.3",
    "\t1",
    "1\t",
    "1 2",
    "1,000.5",
    "1.5abc",
    "abc",
    "inf",
    "INF",
    "nan",
    "0x10",
    "$10",
    "1e3.5",
    "1e 3",
    "- 1",
    "1E999",
    "-1E400",
    "1.8E308",
};

TEST_P(BothSeparators, StrToFloatReadsTheNumberSyntax) {
    for (const NumberCase& c : kAcceptedNumbers) {
        const std::string text = Text(c.text);
        SCOPED_TRACE(c);
        const double value = StrToFloat(text);
        EXPECT_EQ(value, c.value);
        // -0.0 == 0.0 holds, so the comparison above cannot see a lost sign in "-0" or "-1E-400".
        EXPECT_EQ(std::signbit(value), std::signbit(c.value));
        // The fallback 123.0 is no row's value, so falling back on a good text would show up here.
        EXPECT_EQ(StrToFloat(text, 123.0), c.value);
    }
}

TEST_P(BothSeparators, StrToFloatRejectsEverythingElseWithTheText) {
    for (const char* rejected : kRejectedNumbers) {
        const std::string text = Text(rejected);
        SCOPED_TRACE("\"" + text + "\"");
        EXPECT_EQ(ConvertErrorOf([&] { StrToFloat(text); }), FloatError(text));
        // With a fallback the same bad text raises nothing and the fallback comes back unchanged.
        EXPECT_EQ(StrToFloat(text, -10000000.0), -10000000.0);
    }
}

TEST_P(BothSeparators, TheOtherSeparatorIsNotANumber) {
    // Written out directly because Text() would turn the point into the separator in force and
    // make the text valid.
    const std::string text = separator() == '.' ? "5,25" : "5.25";
    EXPECT_EQ(ConvertErrorOf([&] { StrToFloat(text); }), FloatError(text));
    EXPECT_EQ(StrToFloat(text, -1.0), -1.0);
}

TEST(DecimalSeparatorTest, AcceptsOnlyPointAndComma) {
    SeparatorGuard guard('.');
    EXPECT_THROW(SetDecimalSeparator(';'), std::invalid_argument);
    // A refused character must leave the current separator in place, not half changed.
    EXPECT_EQ(DecimalSeparator(), '.');
    SetDecimalSeparator(',');
    EXPECT_EQ(DecimalSeparator(), ',');
}

TEST(DecimalSeparatorTest, LocalesWithoutACommaUseThePoint) {
    EXPECT_EQ(LocaleDecimalSeparator("C"), '.');
    EXPECT_EQ(LocaleDecimalSeparator("POSIX"), '.');
    // A locale name the system does not know falls back to the point instead of raising an error.
    EXPECT_EQ(LocaleDecimalSeparator("no_SUCH.locale"), '.');
}

// Tests of this suite defined further down run as well, because gtest pairs tests with parameters
// when it initialises, not at this line.
INSTANTIATE_TEST_SUITE_P(Conversions, BothSeparators, ::testing::Values('.', ','), SeparatorName);

// ---- integers ----

struct IntegerCase {
    const char* name;
    const char* text;
    std::int32_t value;
};

std::ostream& operator<<(std::ostream& out, const IntegerCase& c) {
    return out << c.name << " \"" << c.text << "\"";
}

// Decimal text is a signed number, while hexadecimal text is a 32-bit pattern: $FFFFFFFF is
// 4294967295 and comes out as -1, although decimal 2147483648 is refused. Leading zeros do not
// count towards the width, so the nine digits of $000000001 still give 1.
TEST(StrToIntTest, ReadsDecimalAndHexadecimal) {
    const std::vector<IntegerCase> cases = {
        {"decimal", "42", 42},
        {"plus", "+42", 42},
        {"minus", "-42", -42},
        {"leading spaces", "   42", 42},
        {"leading zeros", "0007", 7},
        {"zero", "0", 0},
        {"largest", "2147483647", 2147483647},
        {"smallest", "-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"dollar", "$1F", 31},
        {"x", "x1f", 31},
        {"X", "XFF", 255},
        {"0x", "0x10", 16},
        {"0X", "0XaB", 171},
        {"spaces before hex", "  $10", 16},
        {"hex leading zeros", "$000000001", 1},
        {"hex all ones is -1", "$FFFFFFFF", -1},
        {"hex top bit", "$80000000", std::numeric_limits<std::int32_t>::min()},
        {"hex largest positive", "0x7FFFFFFF", 2147483647},
    };
    for (const IntegerCase& c : cases) {
        SCOPED_TRACE(c);
        EXPECT_EQ(StrToInt(c.text), c.value);
    }
}

// Stricter than the reading of doubles: "42 " fails here while "7   " is a valid double.
// Hexadecimal takes no sign, and $100000000 needs 33 bits.
TEST(StrToIntTest, RejectsWithTheText) {
    const std::vector<const char*> rejected = {
        "", " ", "-", "+", "42 ", "4 2", "\t42", "2147483648", "-2147483649",
        "99999999999999999999", "$", "0x", "x", "$100000000", "-$10", "+0x10", "$ 10",
        "$1G", "0x-1", "1.0", "1e3", "12abc", "--1", "True",
    };
    for (const char* text : rejected) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        EXPECT_EQ(ConvertErrorOf([&] { StrToInt(text); }),
                  std::string("'") + text + "' is not a valid integer value");
    }
}

TEST(ConvertErrorTest, TheQuotedTextKeepsItsNulBytes) {
    // The explicit length 4 keeps '1', '.', the NUL and 'x'; built from the literal alone the
    // string would end at the NUL. Both sides are compared as std::string, so a message cut short
    // at the NUL would differ.
    const std::string text("1.\0x", 4);
    EXPECT_EQ(ConvertErrorOf([&] { StrToFloat(text); }), FloatError(text));
    EXPECT_EQ(ConvertErrorOf([&] { StrToInt(text); }), "'" + text + "' is not a valid integer value");
    EXPECT_EQ(ConvertErrorOf([&] { StrToBool(text); }), "'" + text + "' is not a valid boolean value");
}

TEST(IntToStrTest, WritesPlainDecimal) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(123), "123");
    EXPECT_EQ(IntToStr(-45), "-45");
    // 2147483648 does not fit a 32-bit int and the minus is applied only afterwards, hence the LL
    // suffix.
    EXPECT_EQ(IntToStr(-2147483648LL), "-2147483648");
    EXPECT_EQ(IntToStr(2147483647), "2147483647");
}

// ---- truth values ----

struct BoolCase {
    const char* text;
    bool value;
};

std::ostream& operator<<(std::ostream& out, const BoolCase& c) {
    return out << "\"" << c.text << "\"";
}

// A number is true when its double is not zero: "4.9E-324" is still the smallest denormal and
// true, "1E-400" has become zero and is false. Words match in any letter case.
TEST_P(BothSeparators, StrToBoolReadsNumbersAndWords) {
    const std::vector<BoolCase> cases = {
        {"0", false}, {"-0", false}, {"0.0", false}, {" 0 ", false}, {"0E5", false},
        {"1", true}, {"-1", true}, {".5", true}, {"1E-400", false}, {"4.9E-324", true},
        {"True", true}, {"true", true}, {"TRUE", true}, {"tRuE", true},
        {"False", false}, {"false", false}, {"FALSE", false}, {"fAlSe", false},
    };
    for (const BoolCase& c : cases) {
        SCOPED_TRACE(c);
        EXPECT_EQ(StrToBool(Text(c.text)), c.value);
    }
}

// Spaces may surround a number but not a word, so " 0 " is read and " True" is refused. Text that
// fails as a number, such as "1E999", is still reported as a bad boolean, not as a bad floating
// point value.
TEST_P(BothSeparators, StrToBoolRejectsWithTheText) {
    const std::vector<const char*> rejected = {
        "", " True", "True ", "Tru", "Truee", "yes", "T", "1E999", "-1E400", "1 0", ".", "\t0",
    };
    for (const char* raw : rejected) {
        const std::string text = Text(raw);
        SCOPED_TRACE("\"" + text + "\"");
        EXPECT_EQ(ConvertErrorOf([&] { StrToBool(text); }),
                  "'" + text + "' is not a valid boolean value");
    }
}

TEST(BoolToStrTest, WritesMinusOneAndZero) {
    EXPECT_EQ(BoolToStr(true), "-1");
    EXPECT_EQ(BoolToStr(false), "0");
    // "-1" has to read back as true, which works because any non-zero number counts as true.
    EXPECT_TRUE(StrToBool(BoolToStr(true)));
    EXPECT_FALSE(StrToBool(BoolToStr(false)));
}

// ---- writing numbers ----

struct FormatCase {
    const char* name;
    double value;
    const char* text;
};

std::ostream& operator<<(std::ostream& out, const FormatCase& c) {
    // The value is left out because a stream prints six digits by default, which would make many
    // of these rows look alike.
    return out << c.name;
}

// The form is chosen after rounding to 15 digits: fixed from 0.0001 up to but not including 1E15,
// scientific outside. So 999999999999999.9 rounds up and is written "1E15", while 0.00009999 needs
// no rounding and stays "9.999E-5". Ties are judged on the exact binary value and go to the even
// digit: 123456789012344.5 ends in 4, 123456789012345.5 in 6. Negative zero loses its sign.
TEST_P(BothSeparators, FloatToStrWritesFifteenDigitsInTheShortestForm) {
    const std::vector<FormatCase> cases = {
        {"zero", 0.0, "0"},
        {"negative zero", -0.0, "0"},
        {"integer", 100.0, "100"},
        {"negative fraction", -0.25, "-0.25"},
        {"half", 0.5, "0.5"},
        {"rounded to 15 digits", 123456789.123456789, "123456789.123457"},
        {"one tenth", 0.1, "0.1"},
        {"binary noise dropped", 0.1 + 0.2, "0.3"},
        {"third", 1.0 / 3.0, "0.333333333333333"},
        {"smallest fixed", 0.0001, "0.0001"},
        {"rounds up into fixed", 0.00009999999999999999, "0.0001"},
        {"just below fixed", 0.00009999, "9.999E-5"},
        {"scientific small", 0.00001, "1E-5"},
        {"scientific with digits", 0.000015, "1.5E-5"},
        {"largest fixed integer", 999999999999999.0, "999999999999999"},
        {"rounds up to 1E15", 999999999999999.9, "1E15"},
        {"1E15", 1e15, "1E15"},
        {"scientific large", 1.23456789012345678e20, "1.23456789012346E20"},
        {"negative scientific", -2.5e-7, "-2.5E-7"},
        // Rounded to nearest these would read back beyond the double range.
        {"largest double toward zero", std::numeric_limits<double>::max(), "1.79769313486231E308"},
        {"most negative double toward zero", -std::numeric_limits<double>::max(), "-1.79769313486231E308"},
        {"first double that would round beyond", 1.797693134862315e308, "1.79769313486231E308"},
        {"last double that rounds to nearest", 1.7976931348623149e308, "1.79769313486231E308"},
        {"below the top rounds to nearest", 1.7976931348622e308, "1.7976931348622E308"},
        {"1E308 rounds to nearest", 1.0e308, "1E308"},
        {"smallest denormal", kSmallestDenormal, "4.94065645841247E-324"},
        {"noise beyond 15 digits", 1.0000000000000002, "1"},
        {"exact tie stays even", 123456789012344.5, "123456789012344"},
        {"exact tie rounds up to even", 123456789012345.5, "123456789012346"},
        {"exact tie down to 1E15", 1000000000000005.0, "1E15"},
        {"exact tie up in scientific", 1000000000000015.0, "1.00000000000002E15"},
        {"the bad number", -10000000.0, "-10000000"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c);
        EXPECT_EQ(FloatToStr(c.value), Text(c.text));
    }
}

// These names are for output only; StrToFloat refuses "INF" like other words.
TEST(FloatToStrTest, NonFiniteValuesHaveNames) {
    EXPECT_EQ(FloatToStr(std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(FloatToStr(std::numeric_limits<double>::infinity()), "INF");
    EXPECT_EQ(FloatToStr(-std::numeric_limits<double>::infinity()), "-INF");
}

// The value rounded to 15 significant digits, by the standard library's
// locale-free conversions (independent of the ones under test); nullopt when
// the rounded value lies beyond the double range.
std::optional<double> RoundedTo15Digits(double value) {
    char text[64];
    // 14 digits after the point plus the one before it make 15. The longest result, such as
    // -1.79769313486232e+308, has 22 characters, and as to_chars adds no NUL its end is
    // written.ptr.
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 14);
    double rounded = 0.0;
    // The largest double rounds to 1.79769313486232e+308, which exceeds the range, so reading it
    // back reports an error.
    if (std::from_chars(text, written.ptr, rounded).ec != std::errc())
        return std::nullopt;
    return rounded;
}

// Where rounding to nearest would leave the double range: the text is the
// 15-digit value one unit of the last digit nearer to zero.
void ExpectReadsBackTowardZero(double value, const std::string& text) {
    const double read = StrToFloat(text);
    // ASSERT returns from this helper only, which stops the comparisons below from running on an
    // infinity.
    ASSERT_TRUE(std::isfinite(read));
    EXPECT_LT(std::fabs(read), std::fabs(value));
    // At this size one unit of the fifteenth digit is 1E294 and the bound is about 1.8E294. The
    // largest double lies about 0.57E294 above 1.79769313486231E308.
    EXPECT_LE(std::fabs(value - read), std::fabs(value) * 1e-14);
    // Writing the value just read must give the same text, so repeated saving and loading does not
    // creep towards zero.
    EXPECT_EQ(FloatToStr(read), text);
}

TEST_P(BothSeparators, WrittenNumbersReadBackAsTheirFifteenDigitValue) {
    // A fixed seed makes a failure repeatable, and adding the separator's character code gives the
    // two runs different numbers.
    std::mt19937_64 random(20240601u + static_cast<unsigned>(separator()));
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    // Reaches past both ends of the double range on purpose: the low end yields denormals and
    // zeros, and infinities from the high end are skipped below.
    std::uniform_int_distribution<int> exponent(-330, 310);
    for (int i = 0; i < 20000; ++i) {
        double value;
        if (i % 2 == 0) {
            // Any bit pattern, so every exponent and the denormals turn up.
            const std::uint64_t bits = random();
            // Copying the bytes is the defined way to view an integer's bits as a double; a
            // pointer cast would break the aliasing rules.
            std::memcpy(&value, &bits, sizeof value);
            if (!std::isfinite(value))
                continue;
        } else {
            value = mantissa(random) * std::pow(10.0, exponent(random));
            if (!std::isfinite(value))
                continue;
        }
        const std::string text = FloatToStr(value);
        SCOPED_TRACE(text);
        // Empty only near the top of the range, where FloatToStr rounds toward zero instead of to
        // nearest.
        const std::optional<double> expected = RoundedTo15Digits(value);
        if (expected)
            EXPECT_EQ(StrToFloat(text), *expected);
        else
            ExpectReadsBackTowardZero(value, text);
    }
}

TEST_P(BothSeparators, TheLargestDoublesReadBackFiniteAndWithinFifteenDigits) {
    double value = std::numeric_limits<double>::max();
    // Neighbouring doubles are about 2E292 apart here, so 2000 steps cover some 40 units of the
    // fifteenth digit. Only the first few values have no expected result, and random draws would
    // hardly ever hit them.
    for (int i = 0; i < 2000; ++i, value = std::nextafter(value, 0.0)) {
        for (const double signedValue : {value, -value}) {
            const std::string text = FloatToStr(signedValue);
            SCOPED_TRACE(text);
            if (const std::optional<double> expected = RoundedTo15Digits(signedValue))
                EXPECT_EQ(StrToFloat(text), *expected);
            else
                ExpectReadsBackTowardZero(signedValue, text);
        }
    }
}

}  // namespace
