// The cell number conversion against an MPFR reference: the grammar, the messages, the two
// roundings (64-bit significand, then double) near their halfway points, the edges of the
// double's range and texts far longer than a student types.

#include "ConversionOutcome.h"
#include "core/ResultCheck.h"

#include <QtTest>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>

using hookelab::textToDouble;
using oracle::Outcome;

// Both types are used as table columns, which QTest stores as QVariant. The u16string columns hand
// long texts to the conversion without a detour through QString.
Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(std::u16string)

namespace {

// Runs the conversion under test. Callers that want only the outcome and value pass a null
// message.
oracle::Result convertHere(const std::u16string& text, char16_t separator, std::string* message) {
    return oracle::programConversion(text, separator, message);
}

std::uint64_t bits(double d) {
    // Values are compared as bit patterns because == takes -0.0 and 0.0 for equal, and the sign of
    // zero is part of the result.
    return std::bit_cast<std::uint64_t>(d);
}

QByteArray shortened(const std::u16string& text) {
    QString s = QString::fromStdU16String(text);
    // A longer text keeps its first 60 and last 40 characters, so the sign, the leading digits and
    // the exponent of a million-digit cell still show in a failure.
    if (s.size() > 120)
        s = s.left(60) + QStringLiteral("…(%1 chars)…").arg(s.size()) + s.right(40);
    return s.toUtf8();
}

// Fails the running test unless the conversion and the reference agree, bit for bit (the sign
// of zero included), and a failure carries its exact message.
bool agreesWithOracle(const std::u16string& text, char16_t separator) {
    std::string message;
    const oracle::Result here = convertHere(text, separator, &message);
    const oracle::Result reference = oracle::convert(text, separator);
    const QByteArray shown = shortened(text);
    // The outcome comes first, as a value means something only for Outcome::Value and a message
    // only for the others.
    if (here.outcome != reference.outcome) {
        // qFail() records the failure but does not leave the function, so the false result is what
        // makes the caller stop.
        QTest::qFail(QByteArray("outcome differs from the reference for '" + shown + "'"), __FILE__,
                     __LINE__);
        return false;
    }
    if (here.outcome == Outcome::Value && bits(here.value) != bits(reference.value)) {
        // Seventeen significant digits are enough to tell any two different doubles apart.
        QTest::qFail(QByteArray("'" + shown + "' gives " + QByteArray::number(here.value, 'g', 17) +
                                ", the reference " + QByteArray::number(reference.value, 'g', 17)),
                     __FILE__, __LINE__);
        return false;
    }
    if (here.outcome != Outcome::Value && message != oracle::expectedMessage(here.outcome, text)) {
        QTest::qFail(QByteArray("wrong message for '" + shown + "'"), __FILE__, __LINE__);
        return false;
    }
    return true;
}

std::u16string u16(const std::string& ascii) {
    // Widens one char at a time, which is right for ASCII only; it is given digits, signs,
    // separators and exponents.
    return {ascii.begin(), ascii.end()};
}

// A binary number written exactly in decimal as "<sign>d<separator>ddd…e<exponent>", with
// `tail` appended to its digits.
std::u16string exactText(mpfr_t x, char separator, const std::string& tail = {}) {
    long exponent = 0;
    const std::string digits = oracle::exactDigits(x, exponent) + tail;
    std::string s = mpfr_signbit(x) ? "-" : "";
    // The digits stand for 0.ddd… times ten to the exponent, so moving the first one before the
    // separator takes one off it: 1.5 has digits 15 and exponent 1, and is written 1,5e0. A tail
    // extends the digits without changing the exponent, so it only adds a tiny amount to the
    // magnitude.
    s += digits.substr(0, 1) + separator + digits.substr(1) + "e" + std::to_string(exponent - 1);
    return u16(s);
}

// Turns the separator into the point MPFR expects. Other characters are narrowed to char, so the
// text must be ASCII, as nearMidpoint() makes it.
std::string toMpfrSyntax(std::u16string text, char16_t separator) {
    std::string s;
    for (char16_t c : text)
        s += c == separator ? '.' : static_cast<char>(c);
    return s;
}

// The variants of a double's upper halfway point μ = (d + d⁺) / 2 that the two roundings treat
// differently from one correct rounding, or just barely the same. In the extended format μ has
// neighbours μ⁻ and μ⁺; the text is an exact binary number near μ.
enum class Near {
    // randomAgainstOracle() casts a number from 0 to 7 to this type, so the values must stay
    // consecutive from 0, and a new one needs that range widened.
    Midpoint,         // μ: ties to even in the double as well
    AboveByTiny,      // μ + 10^-k far out: extended gives μ, then ties to even
    BelowByTiny,      // μ − μ·2^-80: extended gives μ, then ties to even
    UpperExtendedTie, // (μ + μ⁺)/2: extended ties to μ (even), then the double ties
    AboveUpperTie,    // just above it: extended gives μ⁺, the double rounds up
    UpperTieAndTail,  // the tie's digits, 900 zeros and a 1: only that last digit lifts it
    LowerExtendedTie, // (μ⁻ + μ)/2: extended ties to μ
    BelowLowerTie,    // just below it: extended gives μ⁻, the double rounds down
};

// Works on the magnitude of d: finds μ, places x at or beside it, puts the sign back and writes x
// out with every digit. For a negative d, "above" therefore means further from zero.
std::u16string nearMidpoint(double d, Near where, char separator) {
    mpfr_t mid, next, gap, x;
    // The finest offset below needs well under 200 bits beside μ, so at 2200 bits no step rounds
    // and the text is exactly the number meant. The null pointer ends the argument list and needs
    // its cast in a variadic call.
    mpfr_inits2(2200, mid, next, gap, x, static_cast<mpfr_ptr>(nullptr));
    const double low = std::abs(d);
    const double up = std::nextafter(low, INFINITY);
    mpfr_set_d(mid, low, MPFR_RNDN);
    // Above DBL_MAX comes infinity, which has no halfway point. 2^1024, the value the next double
    // would have, takes its place, so μ is 2^1024 − 2^970, where rounding turns into overflow.
    if (std::isinf(up))
        mpfr_set_ui_2exp(next, 1, 1024, MPFR_RNDN);
    else
        mpfr_set_d(next, up, MPFR_RNDN);
    mpfr_add(mid, mid, next, MPFR_RNDN);
    mpfr_div_2ui(mid, mid, 1, MPFR_RNDN); // exact at this precision

    // μ's neighbours in a 64-bit significand, their half gaps added or taken off μ.
    auto halfGapTo = [&](bool above) {
        // For d = 1, μ is 1 + 2^-53, its upper neighbour is 2^-63 away, and x becomes μ + 2^-64.
        // Going below makes gap negative, so the same addition serves both sides. MPFR finds the
        // neighbour itself, which matters when μ is a power of two and the gap below is half the
        // gap above.
        oracle::Number m64(64);
        mpfr_set(m64.get(), mid, MPFR_RNDN); // μ has at most 54 bits
        if (above)
            mpfr_nextabove(m64.get());
        else
            mpfr_nextbelow(m64.get());
        mpfr_sub(gap, m64.get(), mid, MPFR_RNDN);
        mpfr_div_2ui(gap, gap, 1, MPFR_RNDN);
        mpfr_add(x, mid, gap, MPFR_RNDN);
    };
    auto nudge = [&](int sign) { // by 2^-40 of the gap just computed
        // Uses the gap halfGapTo() left behind, so it must run after it. The sign is dropped
        // because after halfGapTo(false) the gap is negative; the argument alone sets the
        // direction. For d = 1 the step is 2^-104.
        mpfr_abs(gap, gap, MPFR_RNDN);
        mpfr_div_2ui(gap, gap, 40, MPFR_RNDN);
        if (sign > 0)
            mpfr_add(x, x, gap, MPFR_RNDN);
        else
            mpfr_sub(x, x, gap, MPFR_RNDN);
    };
    std::string tail;
    switch (where) {
    case Near::Midpoint:
        mpfr_set(x, mid, MPFR_RNDN);
        break;
    case Near::AboveByTiny:
        mpfr_set(x, mid, MPFR_RNDN);
        // The extra 1 stands 61 places after μ's last digit, far less than half a step of the
        // 64-bit format, so the first rounding loses it.
        tail = std::string(60, '0') + "1";
        break;
    case Near::BelowByTiny:
        // Appended digits can only raise the magnitude, so going below μ takes a subtraction. μ ·
        // 2^-80 is well within half a 64-bit step, and the first rounding returns to μ.
        mpfr_div_2ui(gap, mid, 80, MPFR_RNDN);
        mpfr_sub(x, mid, gap, MPFR_RNDN);
        break;
    case Near::UpperExtendedTie:
        halfGapTo(true);
        break;
    case Near::AboveUpperTie:
        halfGapTo(true);
        nudge(+1);
        break;
    case Near::UpperTieAndTail:
        halfGapTo(true);
        // A conversion that keeps a limited number of digits must still remember that something
        // other than zero followed them.
        tail = std::string(900, '0') + "1";
        break;
    case Near::LowerExtendedTie:
        halfGapTo(false);
        break;
    case Near::BelowLowerTie:
        halfGapTo(false);
        nudge(-1);
        break;
    }
    // Done last, so the steps above deal with positive numbers only. Ties to even fall the same
    // way on both sides of zero.
    if (std::signbit(d))
        mpfr_neg(x, x, MPFR_RNDN);
    std::u16string text = exactText(x, separator, tail);
    mpfr_clears(mid, next, gap, x, static_cast<mpfr_ptr>(nullptr));
    return text;
}

// True when d's significand is even (0 and 2^1024 included).
bool evenSignificand(double d) {
    // Neighbouring doubles alternate in their lowest bit, so just one end of each midpoint is even
    // and takes the tie: 2^53 is even, 2^53 + 2 is odd.
    return std::isinf(d) || (bits(d) & 1) == 0;
}

} // namespace

// Each test with a _data function runs once per row of its table. The texts go through
// agreesWithOracle() except in messages(), and most tables also hold an expected value or flag, so
// a mistake made by the conversion and the reference alike would still show.
class TestNumberConversion : public QObject {
    Q_OBJECT

private slots:
    void grammar_data();
    void grammar();
    void messages_data();
    void messages();
    void doubleRounding_data();
    void doubleRounding();
    void rangeEdges_data();
    void rangeEdges();
    void longTexts_data();
    void longTexts();
    void checkRanges_data();
    void checkRanges();
    void randomAgainstOracle();
};

// Texts a student types or pastes; `value` is what a valid one gives.
void TestNumberConversion::grammar_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<double>("value");

    const QChar comma(u',');
    const QChar point(u'.');
    // These helpers keep every row in the column order declared above. Names and texts are UTF-8,
    // which lets a row spell out non-ASCII characters as bytes.
    auto value = [&](const char* name, const char* text, QChar sep, double v) {
        QTest::newRow(name) << QString::fromUtf8(text) << sep << Outcome::Value << v;
    };
    auto invalid = [&](const char* name, const char* text, QChar sep) {
        QTest::newRow(name) << QString::fromUtf8(text) << sep << Outcome::Invalid << 0.0;
    };
    auto overflow = [&](const char* name, const char* text) {
        QTest::newRow(name) << QString::fromUtf8(text) << comma << Outcome::Overflow << 0.0;
    };

    value("whole", "40", comma, 40.0);
    value("fraction", "1,5", comma, 1.5);
    value("point separator", "1.5", point, 1.5);
    value("spaces around", "   -1,25   ", comma, -1.25);
    value("plus", "+2", comma, 2.0);
    value("minus zero", "-0", comma, -0.0);
    value("leading zeros", "0000012,5000", comma, 12.5);
    value("lone separator", ",", comma, 0.0);
    value("lone point separator", ".", point, 0.0);
    value("signed lone separator", "-,", comma, -0.0);
    value("separator first", ",5", comma, 0.5);
    value("separator last", "5,", comma, 5.0);
    // An exponent mark with no digits after it, signed or not, counts as exponent zero.
    value("exponent without digits", "1e", comma, 1.0);
    value("exponent sign without digits", "1E+", comma, 1.0);
    value("exponent minus without digits", "1e-", comma, 1.0);
    value("separator and exponent only", ",e7", comma, 0.0);
    value("exponent", "1,5e2", comma, 150.0);
    value("capital exponent", "25E-1", comma, 2.5);
    value("exponent then spaces", "1e3  ", comma, 1000.0);
    value("exponent leading zeros", "1e0000005", comma, 1e5);
    value("tiny", "1e-320", comma, 1e-320);
    value("too small", "1e-400", comma, 0.0);
    value("too small negative", "-1e-400", comma, -0.0);
    value("exponent -499", "1e-499", comma, 0.0);
    value("exponent -4999", "1e-4999", comma, 0.0);
    // Zero stays zero whatever the exponent; the same exponent after a 1 is an overflow below.
    value("zero with huge exponent", "0e4999", comma, 0.0);
    value("large", "1e308", comma, 1e308);
    // 2^53 + 1 + 10^-4 is nearer 2^53 + 2, but in 64 bits it is 2^53 + 1, a tie for the double.
    value("rounded twice", "9007199254740993,0001", comma, 9007199254740992.0);

    invalid("empty", "", comma);
    invalid("spaces only", "   ", comma);
    invalid("sign only", "-", comma);
    invalid("exponent only", "e5", comma);
    invalid("sign and exponent", "+E5", comma);
    invalid("two signs", "+-1", comma);
    invalid("space after sign", "- 1", comma);
    invalid("space inside", "1 2", comma);
    invalid("two separators", "1,2,3", comma);
    invalid("point with comma locale", "1.5", comma);
    invalid("comma with point locale", "1,5", point);
    // Only the plain space is skipped at the ends; a tab or a no-break space makes the text
    // invalid.
    invalid("tab", "\t1", comma);
    invalid("no-break space", "1\xc2\xa0", comma);
    invalid("letter", "1a", comma);
    // C's strtod would accept both hexadecimal and inf, so these rows keep such readings out.
    invalid("hex", "0x10", comma);
    invalid("inf", "inf", comma);
    invalid("exponent twice", "1e5e5", comma);
    invalid("space in exponent", "1e 5", comma);
    invalid("two exponent signs", "1e+-5", comma);
    invalid("separator in exponent", "1e5,", comma);
    // A further exponent digit is taken only while the exponent so far is below 500. 499 may
    // become 4999, but 500 and 4999 accept no more digits. Leading zeros do not count towards
    // this, so 1e0000005 is valid and 1e049999 fails at its last 9.
    invalid("exponent digit after 500", "1e5000", comma);
    invalid("exponent digit after 4999", "1e49999", comma);
    invalid("exponent digit after 0499", "1e049999", comma);
    invalid("negative exponent digit after 4999", "1e-49999", comma);
    invalid("arabic-indic digit", "\xd9\xa1", comma);

    // These are well formed, so they are reported as overflow and not as invalid text.
    overflow("exponent 499", "1e499");
    overflow("exponent 500", "1e500");
    overflow("exponent 4999", "1e4999");
    overflow("exponent 4999 after a zero", "1e04999");
    overflow("exponent 309", "1e309");
    overflow("negative", "-1e309");
}

void TestNumberConversion::grammar() {
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QFETCH(Outcome, outcome);
    QFETCH(double, value);
    const std::u16string s = text.toStdU16String();
    const char16_t sep = separator.unicode();
    // Compares outcome, value and message with the reference; the lines after it compare with the
    // table, this time without asking for a message.
    QVERIFY(agreesWithOracle(s, sep));
    const oracle::Result here = convertHere(s, sep, nullptr);
    QCOMPARE(here.outcome, outcome);
    if (outcome == Outcome::Value)
        QCOMPARE(bits(here.value), bits(value));
}

void TestNumberConversion::messages_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("message");

    // The message quotes the text as typed, outer spaces included, in UTF-8.
    QTest::newRow("three numbers")
        << QStringLiteral("1,2,3") << QByteArray("'1,2,3' is not a valid floating point value");
    QTest::newRow("empty") << QString() << QByteArray("'' is not a valid floating point value");
    QTest::newRow("spaces") << QStringLiteral("   ")
                            << QByteArray("'   ' is not a valid floating point value");
    QTest::newRow("cyrillic and spaces")
        << QStringLiteral(" 36 Н/м ")
        << QByteArray("' 36 \xd0\x9d/\xd0\xbc ' is not a valid floating point value");
    // Two UTF-16 units form this one character and must become a single four-byte sequence, not
    // two encoded halves.
    QTest::newRow("outside the BMP")
        << QString::fromUtf8("4\xf0\x9f\x98\x80")
        << QByteArray("'4\xf0\x9f\x98\x80' is not a valid floating point value");
    // A lone surrogate has no UTF-8 form and is replaced by U+FFFD, the bytes EF BF BD. The
    // literal is split so that the 2 is not read as part of the hexadecimal escape.
    QTest::newRow("unpaired surrogate")
        << (QStringLiteral("1") + QChar(0xD800) + QStringLiteral("2"))
        << QByteArray("'1\xef\xbf\xbd"
                      "2' is not a valid floating point value");
    // An overflow message does not quote the text.
    QTest::newRow("310 digits") << QString(310, u'9') << QByteArray("Floating point overflow");
}

void TestNumberConversion::messages() {
    QFETCH(QString, text);
    QFETCH(QByteArray, message);
    std::string got;
    const oracle::Result here = convertHere(text.toStdU16String(), u',', &got);
    QVERIFY(here.outcome != Outcome::Value);
    QCOMPARE(QByteArray::fromStdString(got), message);
}

// Around the halfway point between a double and the next one up; `differs` is whether the
// double differs from what one correct rounding of the text would give.
void TestNumberConversion::doubleRounding_data() {
    QTest::addColumn<std::u16string>("text");
    QTest::addColumn<bool>("differs");

    struct Base {
        const char* name;
        double d;
    };
    // Even and odd significands, both signs, the top of the range and the subnormals, where the
    // gap between doubles stops shrinking. Zero's upper midpoint is 2^-1075, half the smallest
    // subnormal.
    const Base bases[] = {
        {"1", 1.0},
        {"0.1", 0.1},
        {"2^53", 9007199254740992.0},
        {"odd 2^53+2", 9007199254740994.0},
        {"1e23", 1e23},
        {"-36", -36.0},
        {"32.67", 32.67},
        {"1e300", 1e300},
        {"1e-300", 1e-300},
        {"largest below 2^1024", std::nextafter(DBL_MAX, 0.0)},
        {"DBL_MAX", DBL_MAX},
        {"below DBL_MIN", std::nextafter(DBL_MIN, 0.0)},
        {"DBL_MIN", DBL_MIN},
        {"zero", 0.0},
        {"smallest subnormal", std::ldexp(1.0, -1074)},
        {"3 subnormal units", std::ldexp(3.0, -1074)},
        {"-2^-1060", -std::ldexp(1.0, -1060)},
    };
    struct Variant {
        const char* name;
        Near where;
        bool differsWhenEven; // differs from one rounding when d's significand is even
        bool differsWhenOdd;
    };
    // For d = 1, which is even, "above by tiny" is just over 1 + 2^-53. One rounding gives 1 +
    // 2^-52, but the 64-bit step drops the excess and the tie then falls to 1, so the results
    // differ. With an odd d the tie goes up, as one rounding does. Below μ the roles of even and
    // odd swap.
    const Variant variants[] = {
        {"midpoint", Near::Midpoint, false, false},
        {"above by tiny", Near::AboveByTiny, true, false},
        {"below by tiny", Near::BelowByTiny, false, true},
        {"upper extended tie", Near::UpperExtendedTie, true, false},
        {"above upper tie", Near::AboveUpperTie, false, false},
        {"upper tie and tail", Near::UpperTieAndTail, false, false},
        {"lower extended tie", Near::LowerExtendedTie, false, true},
        {"below lower tie", Near::BelowLowerTie, false, false},
    };
    // 17 bases times 8 variants make 136 rows, and the parity of each base picks which of the two
    // flags applies.
    for (const Base& base : bases) {
        for (const Variant& v : variants) {
            const bool even = evenSignificand(base.d);
            QTest::addRow("%s, %s", base.name, v.name)
                << nearMidpoint(base.d, v.where, ',')
                << (even ? v.differsWhenEven : v.differsWhenOdd);
        }
    }
}

void TestNumberConversion::doubleRounding() {
    QFETCH(std::u16string, text);
    QFETCH(bool, differs);
    QVERIFY(agreesWithOracle(text, u','));
    const oracle::Result here = convertHere(text, u',', nullptr);
    // Rounds the exact text straight to a double, with no 64-bit step between.
    const oracle::Result once = oracle::nearestDouble(toMpfrSyntax(text, u','));
    // Outcomes count too: just below the midpoint above DBL_MAX, two roundings overflow while one
    // gives DBL_MAX.
    const bool same = here.outcome == once.outcome &&
                      (here.outcome != Outcome::Value || bits(here.value) == bits(once.value));
    QCOMPARE(!same, differs);
}

// Typed neighbourhoods of the largest double and of the smallest subnormal.
void TestNumberConversion::rangeEdges_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<double>("value");

    QTest::newRow("DBL_MAX") << "1,7976931348623157e308" << Outcome::Value << DBL_MAX;
    QTest::newRow("just above DBL_MAX") << "1,7976931348623158e308" << Outcome::Value << DBL_MAX;
    QTest::newRow("below halfway to 2^1024")
        << "1,797693134862315807e308" << Outcome::Value << DBL_MAX;
    // The halfway point 2^1024 − 2^970 is about 1.7976931348623158079e308, so this row and the one
    // before differ only in the last digit and lie on either side of it.
    QTest::newRow("above halfway to 2^1024")
        << "1,797693134862315808e308" << Outcome::Overflow << 0.0;
    QTest::newRow("1,8e308") << "1,8e308" << Outcome::Overflow << 0.0;
    QTest::newRow("-DBL_MAX") << "-1,7976931348623157e308" << Outcome::Value << -DBL_MAX;
    // 10^308 − 1 is so close to 10^308 that both round to the same double; one more nine exceeds
    // the range.
    QTest::newRow("308 nines") << QString(308, u'9') << Outcome::Value << 1e308;
    QTest::newRow("309 nines") << QString(309, u'9') << Outcome::Overflow << 0.0;
    QTest::newRow("DBL_MIN") << "2,2250738585072014e-308" << Outcome::Value << DBL_MIN;
    QTest::newRow("smallest subnormal")
        << "4,9406564584124654e-324" << Outcome::Value << std::ldexp(1.0, -1074);
    // Half the smallest subnormal, 2^-1075, is about 2.47032822920623272e-324. A last digit of 7
    // falls below it and gives zero; 8 lies above it and gives 2^-1074.
    QTest::newRow("below half the smallest") << "2,4703282292062327e-324" << Outcome::Value << 0.0;
    QTest::newRow("above half the smallest")
        << "2,4703282292062328e-324" << Outcome::Value << std::ldexp(1.0, -1074);
    QTest::newRow("-above half the smallest")
        << "-2,4703282292062328e-324" << Outcome::Value << -std::ldexp(1.0, -1074);
    QTest::newRow("1e-330") << "1e-330" << Outcome::Value << 0.0;
    // Not yet zero in the 80-bit extended format, where it is subnormal, but far below the
    // double's range.
    QTest::newRow("extended subnormal") << "1e-4940" << Outcome::Value << 0.0;
}

void TestNumberConversion::rangeEdges() {
    QFETCH(QString, text);
    QFETCH(Outcome, outcome);
    QFETCH(double, value);
    const std::u16string s = text.toStdU16String();
    QVERIFY(agreesWithOracle(s, u','));
    const oracle::Result here = convertHere(s, u',', nullptr);
    QCOMPARE(here.outcome, outcome);
    if (outcome == Outcome::Value)
        QCOMPARE(bits(here.value), bits(value));
}

// Pasted cells of great length: the digits beyond those kept must still decide the rounding,
// and the decimal exponent must not wrap.
void TestNumberConversion::longTexts_data() {
    QTest::addColumn<std::u16string>("text");

    const std::u16string zeros(100000, u'0');
    const std::u16string million(1000000, u'0');
    std::u16string randomDigits;
    std::mt19937_64 rng(20240501);
    for (int i = 0; i < 100000; ++i)
        randomDigits += static_cast<char16_t>(u'0' + rng() % 10);
    // The first digit is not zero, so all 100000 digits are significant.
    randomDigits[0] = u'7';
    // A tie of the 64-bit rounding (2^0 + 2^-53 + 2^-64), decided by the last digit only.
    const std::u16string halfway = nearMidpoint(1.0, Near::UpperExtendedTie, ',');
    const std::size_t e = halfway.find(u'e');
    // Inserts digits before the exponent: zeros leave the value on the tie, and a final 1 lifts it
    // off.
    auto withTail = [&](const std::u16string& tail) {
        return halfway.substr(0, e) + tail + halfway.substr(e);
    };

    QTest::newRow("100000 digits") << randomDigits;
    QTest::newRow("100000 digits after the separator") << (u"0," + randomDigits);
    QTest::newRow("100000 digits, one before the separator")
        << (randomDigits.substr(0, 1) + u"," + randomDigits.substr(1));
    // The zeros and the exponent nearly cancel: 0.7… · 10^-5000 · 10^4999 is about 0.07. An
    // exponent limited before the zeros are counted would go wrong here.
    QTest::newRow("5000 zeros then 100000 digits, e4999")
        << (u"0," + std::u16string(5000, u'0') + randomDigits + u"e4999");
    QTest::newRow("100000 zeros then 1") << (u"0," + zeros + u"1");
    QTest::newRow("100000 zeros then 1, exponent") << (u"0," + zeros + u"1e4999");
    QTest::newRow("tie then 100000 zeros") << withTail(zeros);
    QTest::newRow("tie then 100000 zeros and 1") << withTail(zeros + u"1");
    QTest::newRow("310 digits") << (u"1" + std::u16string(309, u'0'));
    // The digits alone are far beyond the double's range, yet 10^5000 · 10^-4999 is 10, so
    // overflow may be judged only once the exponent is applied.
    QTest::newRow("1 and 5000 zeros, e-4999") << (u"1" + std::u16string(5000, u'0') + u"e-4999");
    QTest::newRow("5000 zeros then 1, e4999") << (u"0," + std::u16string(5000, u'0') + u"1e4999");
    QTest::newRow("million digits") << (u"1" + million);
    QTest::newRow("million digits, e-4999") << (u"1" + million + u"e-4999");
    // 10^-1000001 · 10^4999 is still far too small, so the result is zero.
    QTest::newRow("million zeros then 1, e4999") << (u"," + million + u"1e4999");
    QTest::newRow("million zeros") << (u"  -" + million + u"," + million + u"  ");
}

void TestNumberConversion::longTexts() {
    QFETCH(std::u16string, text);
    QVERIFY(agreesWithOracle(text, u','));
}

// The result check's bounds, as typed in either notation.
void TestNumberConversion::checkRanges_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<double>("value");

    // A unit of the double's last place at 36 is 2^-47 ≈ 7.1e-15.
    QTest::newRow("36, fourteen zeros and 1") << "36,000000000000001" << QChar(u',') << 36.0;
    // 10^-14 is about 1.4 units of the last place, which rounds to one unit above 36; the 10^-15
    // of the row before is about 0.14 units and rounds away.
    QTest::newRow("36, thirteen zeros and 1")
        << "36,00000000000001" << QChar(u',') << std::nextafter(36.0, 44.0);
    QTest::newRow("32,67") << "32,67" << QChar(u',') << 32.67;
    QTest::newRow("39,93") << "39,93" << QChar(u',') << 39.93;
    QTest::newRow("32.67") << "32.67" << QChar(u'.') << 32.67;
    QTest::newRow("39.93") << "39.93" << QChar(u'.') << 39.93;
}

void TestNumberConversion::checkRanges() {
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QFETCH(double, value);
    const std::u16string s = text.toStdU16String();
    QVERIFY(agreesWithOracle(s, separator.unicode()));
    // Calls the program's function directly, without the wrapper the other tests use.
    const double d = textToDouble(s, separator.unicode());
    QCOMPARE(bits(d), bits(value));
    // The stored doubles of 32.67 and 39.93 lie just inside the extended bounds.
    if (value == 32.67)
        QCOMPARE(hookelab::compareWithBound(d, hookelab::kBound32_67), 1);
    // Comparing doubles with == is sound here, as the column was filled from the same literal. The
    // result is −1 for below the upper bound, where the lower bound gives 1 for above.
    if (value == 39.93)
        QCOMPARE(hookelab::compareWithBound(d, hookelab::kBound39_93), -1);
}

// Seeded texts of every shape, mostly valid, with a share of halfway cases of random doubles.
void TestNumberConversion::randomAgainstOracle() {
    // The fixed seed makes every run draw the same numbers.
    std::mt19937_64 rng(0x600ce1ab);
    // A number from 0 to n − 1; n must not be zero, which is why sizes that may be zero are passed
    // with 1 added.
    auto below = [&](std::uint64_t n) { return rng() % n; };
    const int lengths[] = {0, 1, 1, 2, 3, 5, 9, 17, 19, 20, 25, 40, 300, 800, 830, 1000};
    for (int round = 0; round < 4000; ++round) {
        const char16_t separator = below(2) ? u',' : u'.';
        std::u16string text;
        // One round in four, 1000 in all, takes a halfway case; the rest build a text piece by
        // piece.
        if (round % 4 == 3) {
            double d = 0;
            // Random bits spread over all exponents of the double; infinities and NaNs are drawn
            // again.
            do {
                d = std::bit_cast<double>(rng());
            } while (!std::isfinite(d));
            // A quarter of these are replaced by a number from 0.5 to 1.5 times 2^-1080 to
            // 2^-1021, which covers the subnormals and the fall to zero.
            if (below(4) == 0)
                d = std::ldexp(std::fmod(std::abs(d), 1.0) + 0.5,
                               static_cast<int>(below(60)) - 1080);
            text = nearMidpoint(d, static_cast<Near>(below(8)), static_cast<char>(separator));
        } else {
            text.append(below(4), u' ');
            if (const auto s = below(3); s != 0)
                text += s == 1 ? u'+' : u'-';
            for (auto n = lengths[below(std::size(lengths))]; n > 0; --n)
                text += static_cast<char16_t>(u'0' + below(10));
            if (below(3) != 0) {
                text += separator;
                for (auto n = lengths[below(std::size(lengths))]; n > 0; --n)
                    text += static_cast<char16_t>(u'0' + below(10));
            }
            if (below(2) != 0) {
                text += below(2) ? u'e' : u'E';
                if (const auto s = below(3); s != 0)
                    text += s == 1 ? u'+' : u'-';
                // Two thirds of the exponents stay below 400; the others go up to 99999 and reach
                // the limit on exponent digits.
                const std::string e =
                    below(3) ? std::to_string(below(400)) : std::to_string(below(100000));
                // One exponent in eight is cut short, perhaps to nothing, which leaves a bare e or
                // sign.
                text += u16(below(8) == 0 ? e.substr(0, below(e.size() + 1)) : e);
            }
            text.append(below(3), u' ');
            // One text in ten gets an extra character at any place, the end included. A space or a
            // 0 may leave it valid, so the reference decides what to expect.
            if (below(10) == 0 && !text.empty()) {
                const char16_t junk[] = {u' ', u',', u'.', u'e', u'-', u'x', u'\u0417', u'0'};
                text.insert(text.begin() + static_cast<std::ptrdiff_t>(below(text.size() + 1)),
                            junk[below(std::size(junk))]);
            }
        }
        // The failure is already recorded with its text, so the first one ends the test.
        if (!agreesWithOracle(text, separator))
            return;
    }
}

QTEST_APPLESS_MAIN(TestNumberConversion)
#include "test_number_conversion.moc"
