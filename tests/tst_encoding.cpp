/*
 * Data-driven Qt tests for the enc helpers that turn text, integers, dates, money and documents
 * into fixed-width fields. Each slot named X_data fills a table with QTest::addColumn and
 * QTest::newRow, and QtTest then runs the slot X once per row, where QFETCH reads the columns back
 * by name and type. A column name and its QFETCH must agree exactly, or the test aborts. The rows
 * double as the specification of padding, cutting, cleaning and rounding for each helper.
 */
#include "export/Encoding.h"

#include <QDate>
#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

class TestEncoding : public QObject {
    Q_OBJECT

private slots:
    // QtTest pairs each _data slot with the slot of the same name without the suffix, so renaming
    // one without the other leaves that test running with no rows.
    void onlyDigits_data();
    void onlyDigits();
    void removeAccents_data();
    void removeAccents();
    void padZeros_data();
    void padZeros();
    void lineBreaksAndDots_data();
    void lineBreaksAndDots();
    void cleanText_data();
    void cleanText();
    void numberField_data();
    void numberField();
    void textField_data();
    void textField();
    void codeField_data();
    void codeField();
    void integerField_data();
    void integerField();
    void textRecipes_data();
    void textRecipes();
    void dateField_data();
    void dateField();
    void isValidDate_data();
    void isValidDate();
    void money_data();
    void money();
    void document_data();
    void document();
};

void TestEncoding::onlyDigits_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Dots and the hyphen are dropped, leaving the 11 digits in their original order.
    QTest::newRow("cpf") << u"123.456.789-09"_s << u"12345678909"_s;
    // QCOMPARE treats a null and an empty QString as equal, so this row only checks that nothing
    // is left.
    QTest::newRow("no digits") << u"abc /-"_s << QString();
    QTest::newRow("empty") << QString() << QString();
    // Only ASCII digits count; other Unicode digits are dropped.
    QTest::newRow("fullwidth digit") << u"\uFF112٣3"_s << u"23"_s;
}

void TestEncoding::onlyDigits() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(enc::OnlyDigits(text), expected);
}

void TestEncoding::removeAccents_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a") << u"áâãàäå"_s << u"aaaaaa"_s;
    QTest::newRow("A") << u"ÁÂÃÀÄÅ"_s << u"AAAAAA"_s;
    QTest::newRow("e") << u"éêèë"_s << u"eeee"_s;
    QTest::newRow("E") << u"ÉÊÈË"_s << u"EEEE"_s;
    QTest::newRow("i") << u"íîìï"_s << u"iiii"_s;
    QTest::newRow("I") << u"ÍÎÌÏ"_s << u"IIII"_s;
    QTest::newRow("o") << u"óôõòö"_s << u"ooooo"_s;
    QTest::newRow("O") << u"ÓÔÕÒÖ"_s << u"OOOOO"_s;
    QTest::newRow("u") << u"úûùü"_s << u"uuuu"_s;
    QTest::newRow("U") << u"ÚÛÙÜ"_s << u"UUUU"_s;
    QTest::newRow("c") << u"ç"_s << u"c"_s;
    QTest::newRow("C") << u"Ç"_s << u"C"_s;
    QTest::newRow("n") << u"ñ"_s << u"n"_s;
    QTest::newRow("N") << u"Ñ"_s << u"N"_s;
    QTest::newRow("y") << u"ýÿ"_s << u"yy"_s;
    QTest::newRow("Y") << u"Ý"_s << u"Y"_s;
    QTest::newRow("case kept") << u"João Ávila"_s << u"Joao Avila"_s;
    // Characters missing from the accent table pass through unchanged, including Ÿ even though ÿ
    // is mapped in the row "y".
    QTest::newRow("not in the table") << u"ÆæØøßÐðÞþ×÷µŸ"_s << u"ÆæØøßÐðÞþ×÷µŸ"_s;
    // The ordinal sign º is not an accented letter and is kept, as are digits, commas and hyphens.
    QTest::newRow("plain") << u"Rua 7-A, nº 10"_s << u"Rua 7-A, nº 10"_s;
}

void TestEncoding::removeAccents() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(enc::RemoveAccents(text), expected);
}

void TestEncoding::padZeros_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");
    // PadZeros adds zeros on the left up to the width and never shortens: "12" at width 5 gets
    // three zeros, while "12345" at width 3 stays whole.
    QTest::newRow("padded") << u"12"_s << 5 << u"00012"_s;
    QTest::newRow("exact") << u"123"_s << 3 << u"123"_s;
    QTest::newRow("never cut") << u"12345"_s << 3 << u"12345"_s;
    QTest::newRow("empty") << QString() << 3 << u"000"_s;
    // Padding ignores content: the three characters "A B" get one zero and keep the blank.
    QTest::newRow("not only digits") << u"A B"_s << 4 << u"0A B"_s;
}

void TestEncoding::padZeros() {
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, expected);
    QCOMPARE(enc::PadZeros(text, width), expected);
}

void TestEncoding::lineBreaksAndDots_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("withoutBreaks");
    QTest::addColumn<QString>("withoutDots");
    // RemoveLineBreaks drops every \r and \n, whether or not they form a pair, while RemoveDots
    // drops only '.' and keeps the breaks.
    QTest::newRow("crlf") << u"a.b\r\nc."_s << u"a.bc."_s << u"ab\r\nc"_s;
    QTest::newRow("lone cr and lf") << u"\ra\nb\r"_s << u"ab"_s << u"\ra\nb\r"_s;
    QTest::newRow("dots only") << u"..."_s << u"..."_s << QString();
    QTest::newRow("untouched") << u"a b,c"_s << u"a b,c"_s << u"a b,c"_s;
}

void TestEncoding::lineBreaksAndDots() {
    QFETCH(QString, text);
    QFETCH(QString, withoutBreaks);
    QFETCH(QString, withoutDots);
    QCOMPARE(enc::RemoveLineBreaks(text), withoutBreaks);
    QCOMPARE(enc::RemoveDots(text), withoutDots);
}

void TestEncoding::cleanText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Traced: the leading blanks are trimmed, the apostrophe and the slash each become a blank, á
    // becomes A, and the trailing \r disappears, so the two blanks around the slash grow to three.
    QTest::newRow("inner blanks stay") << u"  d'água / rio\r"_s << u"D AGUA   RIO"_s;
    QTest::newRow("hyphen deleted") << u"São João-PB"_s << u"SAO JOAOPB"_s;
    QTest::newRow("quotes and backslash") << u"a\"b\\c"_s << u"A B C"_s;
    // Deleting both hyphens leaves " x ", which is then trimmed to a single X.
    QTest::newRow("hyphens and blanks at the ends") << u"- x -"_s << u"X"_s;
    QTest::newRow("only removable") << u" /'\"-\r "_s << QString();
    // Unlike \r, a lone line feed survives the cleaning.
    QTest::newRow("line feed kept") << u"ab\ncd"_s << u"AB\nCD"_s;
    QTest::newRow("dots and commas kept") << u"r. 1,5"_s << u"R. 1,5"_s;
    QTest::newRow("accented upper case") << u"ação ÿ"_s << u"ACAO Y"_s;
    // Letters outside the table are upper-cased one to one.
    QTest::newRow("other letters") << u"æøþ straße"_s << u"ÆØÞ STRAßE"_s;
    QTest::newRow("empty") << QString() << QString();
}

void TestEncoding::cleanText() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(enc::CleanText(text), expected);
}

void TestEncoding::numberField_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");
    // NumberField cleans the text, removes hyphens, blanks and dots, then pads with zeros on the
    // left and never cuts.
    QTest::newRow("empty") << QString() << 4 << u"0000"_s;
    QTest::newRow("hyphen") << u"12-3"_s << 4 << u"0123"_s;
    QTest::newRow("inner blank") << u"1 2"_s << 4 << u"0012"_s;
    QTest::newRow("dots") << u"1.2.34"_s << 6 << u"001234"_s;
    QTest::newRow("never cut") << u"123456"_s << 4 << u"123456"_s;
    // Traced: the minus and the dot go and the comma stays, giving "1234,50" of 7 characters,
    // which takes 9 zeros to reach 16.
    QTest::newRow("negative money") << u"-1.234,50"_s << 16 << u"0000000001234,50"_s;
    // Only the six letters survive, upper-cased, so two zeros fill the width of 8.
    QTest::newRow("cleaned characters") << u" a/b'c\"d\\e\rf "_s << 8 << u"00ABCDEF"_s;
    // Accents are removed and the text upper-cased before padding, so "CAO" takes one zero.
    QTest::newRow("accents") << u"ção"_s << 4 << u"0CAO"_s;
}

void TestEncoding::numberField() {
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, expected);
    QCOMPARE(enc::NumberField(text, width), expected);
}

void TestEncoding::textField_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // TextField takes the width first, unlike the other helpers, pads with blanks on the right,
    // cuts on the right, and does not trim.
    QTest::newRow("empty") << 5 << QString() << u"     "_s;
    QTest::newRow("cut") << 3 << u"ABCDE"_s << u"ABC"_s;
    QTest::newRow("padded") << 4 << u"AB"_s << u"AB  "_s;
    QTest::newRow("exact") << 3 << u"ABC"_s << u"ABC"_s;
    QTest::newRow("no trimming") << 4 << u" a "_s << u" a  "_s;
    // A width of zero yields an empty result whatever the text.
    QTest::newRow("zero width") << 0 << u"ABC"_s << QString();
}

void TestEncoding::textField() {
    QFETCH(int, width);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(enc::TextField(width, text), expected);
}

void TestEncoding::codeField_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");
    // CodeField cleans and zero-pads like NumberField, but it also cuts to the width, keeping the
    // leftmost characters.
    QTest::newRow("dots") << u"1.234"_s << 6 << u"001234"_s;
    QTest::newRow("cut on the right") << u"1234567"_s << 4 << u"1234"_s;
    QTest::newRow("hyphen") << u"12-3"_s << 4 << u"0123"_s;
    QTest::newRow("empty") << QString() << 3 << u"000"_s;
    QTest::newRow("letters") << u"a b"_s << 4 << u"00AB"_s;
}

void TestEncoding::codeField() {
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, expected);
    QCOMPARE(enc::CodeField(text, width), expected);
}

void TestEncoding::integerField_data() {
    QTest::addColumn<qint64>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");
    QTest::newRow("padded") << qint64(45) << 4 << u"0045"_s;
    QTest::newRow("zero") << qint64(0) << 3 << u"000"_s;
    QTest::newRow("minus deleted") << qint64(-45) << 4 << u"0045"_s;
    // Cutting keeps the leading digits: 123456 at width 4 becomes 1234.
    QTest::newRow("cut on the right") << qint64(123456) << 4 << u"1234"_s;
    // The magnitude of the smallest qint64, 9223372036854775808, is one more than the largest
    // qint64, so this row checks that removing the sign still writes all 19 digits, padded with
    // one zero to 20.
    QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << 20 << u"09223372036854775808"_s;
}

void TestEncoding::integerField() {
    QFETCH(qint64, value);
    QFETCH(int, width);
    QFETCH(QString, expected);
    QCOMPARE(enc::IntegerField(value, width), expected);
}

void TestEncoding::textRecipes_data() {
    QTest::addColumn<bool>("free");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");
    // Text cleans the text, trims it, and fits it to the width: "SAO JOAOPB" has 10 characters and
    // takes 2 blanks to reach 12.
    QTest::newRow("city") << false << u"São João-PB"_s << 12 << u"SAO JOAOPB  "_s;
    QTest::newRow("cut") << false << u"abcdefghij"_s << 5 << u"ABCDE"_s;
    QTest::newRow("empty") << false << QString() << 3 << u"   "_s;
    QTest::newRow("trimmed before fitting") << false << u"  a  "_s << 3 << u"A  "_s;
    // In Text the \r becomes a blank and the \n stays, so the result is exactly 16 characters: 7,
    // a blank, the line feed, and 7 more.
    QTest::newRow("text keeps line feed") << false << u"linha 1\r\nlinha 2"_s << 16 << u"LINHA 1 \nLINHA 2"_s;
    // FreeText removes both breaks first, leaving 14 characters and 2 blanks of padding.
    QTest::newRow("free text drops breaks") << true << u"linha 1\r\nlinha 2"_s << 16 << u"LINHA 1LINHA 2  "_s;
    // Traced: the breaks go, the hyphen is deleted, the blanks are trimmed to leave X, and the
    // result is padded to width 3.
    QTest::newRow("free text trims") << true << u"\r\n  x-  \r\n"_s << 3 << u"X  "_s;
}

void TestEncoding::textRecipes() {
    QFETCH(bool, free);
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, expected);
    // One slot covers both recipes, and the free column chooses which one is called.
    QCOMPARE(free ? enc::FreeText(text, width) : enc::Text(text, width), expected);
}

void TestEncoding::dateField_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("expected");
    // Dates are written as ddMMyyyy with the year zero-padded to four digits, as the year 1 row
    // shows.
    QTest::newRow("5 March 2010") << QDate(2010, 3, 5) << u"05032010"_s;
    QTest::newRow("end of year") << QDate(2999, 12, 31) << u"31122999"_s;
    QTest::newRow("year 1") << QDate(1, 1, 1) << u"01010001"_s;
    QTest::newRow("empty date") << QDate(1899, 12, 30) << u"30121899"_s;
    // A null QDate is written with the same digits as 30/12/1899.
    QTest::newRow("null date") << QDate() << u"30121899"_s;
}

void TestEncoding::dateField() {
    QFETCH(QDate, date);
    QFETCH(QString, expected);
    // DateField and Date must agree on every row.
    QCOMPARE(enc::DateField(date), expected);
    QCOMPARE(enc::Date(date), expected);
}

void TestEncoding::isValidDate_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("expected");
    // Only 30/12/1899 and the null date are rejected among the dates Qt can represent. The days on
    // either side of it are accepted, so that single day is excluded rather than a range.
    QTest::newRow("empty date") << QDate(1899, 12, 30) << false;
    QTest::newRow("null date") << QDate() << false;
    QTest::newRow("29/02/2012") << QDate(2012, 2, 29) << true;
    // QDate(2010, 2, 29) does not exist, so Qt builds an invalid date and IsValidDate returns
    // false.
    QTest::newRow("29/02/2010") << QDate(2010, 2, 29) << false;
    QTest::newRow("day before the empty date") << QDate(1899, 12, 29) << true;
    QTest::newRow("day after the empty date") << QDate(1899, 12, 31) << true;
}

void TestEncoding::isValidDate() {
    QFETCH(QDate, date);
    QFETCH(bool, expected);
    QCOMPARE(enc::IsValidDate(date), expected);
}

// Every expected value is 16 characters long, 13 integer digits, a comma and 2 decimals, with no
// sign: -1234.5 gives the same text as 1234.5.
void TestEncoding::money_data() {
    // The same amount as a double (rounded as stored in binary) and as an
    // exact decimal (rounded half away from zero).
    QTest::addColumn<double>("binary");
    QTest::addColumn<QString>("exact");
    QTest::addColumn<QString>("fromBinary");
    QTest::addColumn<QString>("fromExact");
    QTest::newRow("1234.5") << 1234.5 << u"1234.5"_s << u"0000000001234,50"_s << u"0000000001234,50"_s;
    QTest::newRow("no sign") << -1234.5 << u"-1234.5"_s << u"0000000001234,50"_s << u"0000000001234,50"_s;
    QTest::newRow("zero") << 0.0 << u"0"_s << u"0000000000000,00"_s << u"0000000000000,00"_s;
    // 0.125 is exact in binary, so both forms hit the same tie and round up to 13 cents.
    QTest::newRow("tie") << 0.125 << u"0.125"_s << u"0000000000000,13"_s << u"0000000000000,13"_s;
    // The double nearest 2.675 is slightly below it, so the binary path gives 2,67, while the
    // exact decimal rounds the tie to 2,68.
    QTest::newRow("stored below 2.675")
        << 2.675 << u"2.675"_s << u"0000000000002,67"_s << u"0000000000002,68"_s;
    QTest::newRow("stored below 1.005")
        << 1.005 << u"1.005"_s << u"0000000000001,00"_s << u"0000000000001,01"_s;
    // A negative amount that rounds to zero prints as plain zeros with no sign.
    QTest::newRow("rounds to zero") << -0.001 << u"-0.001"_s << u"0000000000000,00"_s
                                    << u"0000000000000,00"_s;
    // A 15-digit integer part plus the comma already fills the 16 characters, so the decimals are
    // cut off on the right.
    QTest::newRow("too long, cut on the right")
        << 123456789012345.67 << u"123456789012345.67"_s << u"123456789012345,"_s << u"123456789012345,"_s;
}

void TestEncoding::money() {
    QFETCH(double, binary);
    QFETCH(QString, exact);
    QFETCH(QString, fromBinary);
    QFETCH(QString, fromExact);
    bool ok = false;
    // QVERIFY(ok) makes a malformed literal in the table fail here instead of comparing a default
    // Decimal.
    const Decimal decimal = Decimal::fromString(exact, &ok);
    QVERIFY(ok);
    QCOMPARE(enc::Money(binary), fromBinary);
    QCOMPARE(enc::Money(decimal), fromExact);
}

void TestEncoding::document_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");
    // Document keeps only the digits, pads them with zeros on the left, and cuts on the right.
    QTest::newRow("cpf") << u"123.456.789-09"_s << 11 << u"12345678909"_s;
    QTest::newRow("cnpj") << u"12.345.678/0001-90"_s << 14 << u"12345678000190"_s;
    QTest::newRow("empty") << QString() << 11 << u"00000000000"_s;
    // Letters and the blank are dropped, leaving "123", which takes two zeros to reach width 5.
    QTest::newRow("letters dropped") << u"CPF 12a3"_s << 5 << u"00123"_s;
    QTest::newRow("cut on the right") << u"123456789012"_s << 11 << u"12345678901"_s;
}

void TestEncoding::document() {
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, expected);
    QCOMPARE(enc::Document(text, width), expected);
}

// The macro builds main without creating an application object, which these pure functions do not
// use.
QTEST_APPLESS_MAIN(TestEncoding)
#include "tst_encoding.moc"
