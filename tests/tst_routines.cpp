/*
 * Checks the helpers in routines:: with Qt Test data tables. The helpers cover counting the lines
 * of a file, padding a number with ones, finding the last day of a month, rounding doubles and
 * Decimal values into comma-separated text, classifying account codes by prefix, and the build
 * number. Each check pairs a _data slot, which fills a table of columns and named rows, with a
 * slot that QFETCHes one row and compares the routine's answer. QTest calls that slot once per
 * row. The line-count rows share the temporary directory m_dir and overwrite one file in it, so
 * each row sees only its own bytes.
 */
#include "db/Routines.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestRoutines : public QObject {
    Q_OBJECT

private slots:
    void quantasLin_data();
    void quantasLin();
    void quantasLinMissingFile();
    void strum_data();
    void strum();
    void ultimoDiaMes_data();
    void ultimoDiaMes();
    void arredonda2_data();
    void arredonda2();
    void arredonda_data();
    void arredonda();
    void arredonda2Exact_data();
    void arredonda2Exact();
    void tipoContabil_data();
    void tipoContabil();
    void buildInfo();

private:
    // Created when the test object is built and removed with it. Every quantasLin row writes
    // linhas.txt here with Truncate, so a longer earlier row never leaves bytes behind.
    QTemporaryDir m_dir;
};

void TestRoutines::quantasLin_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("expected");
    // A line counts whether it ends in CRLF, in a bare LF or in nothing. An empty file gives 0,
    // and "\r\n\r\n" gives 2, because no extra line is counted after the last line end.
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("one line without line end") << QByteArray("abc") << 1;
    QTest::newRow("one line") << QByteArray("abc\r\n") << 1;
    QTest::newRow("last line without line end") << QByteArray("abc\r\ndef") << 2;
    QTest::newRow("empty lines") << QByteArray("\r\n\r\n") << 2;
    QTest::newRow("bare line feeds") << QByteArray("a\nb\n") << 2;
    // Line ends on both sides of the reading chunks.
    const QByteArray longLine = QByteArray(70000, 'x') + "\r\n";
    // Each line is 70002 bytes, so three of them make 210006 bytes with one line end each.
    QTest::newRow("long lines") << longLine.repeated(3) << 3;
    // Two closed lines of 70002 bytes plus 65536 'y' bytes with no line end make 205540 bytes. The
    // open last line still counts as the third.
    QTest::newRow("long lines, last open") << longLine.repeated(2) + QByteArray(65536, 'y') << 3;
}

void TestRoutines::quantasLin() {
    QFETCH(QByteArray, content);
    QFETCH(int, expected);
    const QString path = m_dir.filePath(u"linhas.txt"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Comparing the bytes written with the size catches a short write, so that a failure here is
    // not put down to QuantasLin.
    QCOMPARE(file.write(content), content.size());
    file.close();
    QCOMPARE(routines::QuantasLin(path), expected);
}

void TestRoutines::quantasLinMissingFile() {
    // A file that does not exist gives 0, the same as an empty file, so the count alone cannot
    // tell the two apart.
    QCOMPARE(routines::QuantasLin(m_dir.filePath(u"nao-existe.txt"_s)), 0);
}

void TestRoutines::strum_data() {
    QTest::addColumn<QString>("numero");
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<QString>("expected");
    // STRUM pads on the left with '1' up to tamanho. For "45" with 5, three ones are needed,
    // giving "11145". A longer value is never cut, and an empty one becomes all ones.
    QTest::newRow("padded with ones") << u"45"_s << 5 << u"11145"_s;
    QTest::newRow("longer unchanged") << u"123456"_s << 3 << u"123456"_s;
    QTest::newRow("exact") << u"12345"_s << 5 << u"12345"_s;
    QTest::newRow("empty") << QString() << 3 << u"111"_s;
}

void TestRoutines::strum() {
    QFETCH(QString, numero);
    QFETCH(int, tamanho);
    QFETCH(QString, expected);
    QCOMPARE(routines::STRUM(numero, tamanho), expected);
}

void TestRoutines::ultimoDiaMes_data() {
    QTest::addColumn<int>("mes");
    QTest::addColumn<int>("ano");
    QTest::addColumn<int>("expected");
    // Leap years are tested: 2012 is divisible by 4 (29 days), 1900 is divisible by 100 but not by
    // 400 (28), and 2000 is divisible by 400 (29). Month 13 gives 0 rather than an error.
    QTest::newRow("February 2012") << 2 << 2012 << 29;
    QTest::newRow("February 2010") << 2 << 2010 << 28;
    QTest::newRow("December 2010") << 12 << 2010 << 31;
    QTest::newRow("April 2010") << 4 << 2010 << 30;
    QTest::newRow("February 2000") << 2 << 2000 << 29;
    QTest::newRow("February 1900") << 2 << 1900 << 28;
    QTest::newRow("no such month") << 13 << 2010 << 0;
}

void TestRoutines::ultimoDiaMes() {
    QFETCH(int, mes);
    QFETCH(int, ano);
    QFETCH(int, expected);
    QCOMPARE(routines::Retorna_ultimo_dia_mes(mes, ano), expected);
}

void TestRoutines::arredonda2_data() {
    QTest::addColumn<double>("valor");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");
    // The text uses a comma as the decimal sign, has no thousands grouping, and always shows
    // exactly `decimals` digits after the comma.
    QTest::newRow("zero") << 0.0 << 2 << u"0,00"_s;
    QTest::newRow("padded decimals") << 1234.5 << 2 << u"1234,50"_s;
    QTest::newRow("negative") << -1234.5 << 2 << u"-1234,50"_s;
    // The stored binary value decides: 2.345 is stored a little above, 1.005,
    // 2.675 a little below, 0.115 a little above.
    QTest::newRow("2.345 stored above") << 2.345 << 2 << u"2,35"_s;
    QTest::newRow("1.005 stored below") << 1.005 << 2 << u"1,00"_s;
    QTest::newRow("2.675 stored below") << 2.675 << 2 << u"2,67"_s;
    QTest::newRow("-2.675 stored below") << -2.675 << 2 << u"-2,67"_s;
    QTest::newRow("0.115 stored above") << 0.115 << 2 << u"0,12"_s;
    // 0.125 is exact in binary, so this is a true tie, and it goes away from zero: 0,13 and -0,13.
    QTest::newRow("exact tie rounds up") << 0.125 << 2 << u"0,13"_s;
    QTest::newRow("negative exact tie") << -0.125 << 2 << u"-0,13"_s;
    QTest::newRow("no decimals") << 2.5 << 0 << u"3"_s;
    // 9.999 rounds to 10.00, and the carry adds a digit to the integer part.
    QTest::newRow("carry into a new digit") << 9.999 << 2 << u"10,00"_s;
    QTest::newRow("first digit rounds up") << 0.006 << 2 << u"0,01"_s;
    QTest::newRow("below half a unit") << 0.004 << 2 << u"0,00"_s;
    // -0.001 rounds to zero and loses its sign, so the text is never "-0,00".
    QTest::newRow("zero has no sign") << -0.001 << 2 << u"0,00"_s;
    QTest::newRow("leading zero decimals") << 0.05 << 3 << u"0,050"_s;
    // Only 18 significant digits are taken from the stored value.
    QTest::newRow("18 significant digits") << 123.1 << 18 << u"123,099999999999994000"_s;
    // The stored 0.1 is 0.10000000000000000555…. Its first 18 significant digits are
    // 100000000000000005, and the next digit, 5, rounds the last one up to 6.
    QTest::newRow("0.1 to 18 decimals") << 0.1 << 18 << u"0,100000000000000006"_s;
    // Asking for 25 decimals gives the same 18-decimal text, so the decimals are capped at 18.
    QTest::newRow("at most 18 decimals") << 0.1 << 25 << u"0,100000000000000006"_s;
    // Doubles above 2^53 are spaced 2 apart, so this literal is stored as 12345678901234568, and
    // that is the integer part shown.
    QTest::newRow("large") << 12345678901234567.0 << 2 << u"12345678901234568,00"_s;
}

void TestRoutines::arredonda2() {
    QFETCH(double, valor);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(routines::Arredonda2(valor, decimals), expected);
}

void TestRoutines::arredonda_data() {
    QTest::addColumn<double>("valor");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("expected");
    // Arredonda returns a double, not text. QCOMPARE on doubles uses Qt's fuzzy comparison, so
    // -1234.57 matches the computed value even if the last bits differ.
    QTest::newRow("2.345 stored above") << 2.345 << 2 << 2.35;
    QTest::newRow("1.005 stored below") << 1.005 << 2 << 1.0;
    QTest::newRow("negative") << -1234.5678 << 2 << -1234.57;
    QTest::newRow("no decimals") << 1234.5 << 0 << 1235.0;
    QTest::newRow("zero") << 0.0 << 2 << 0.0;
}

void TestRoutines::arredonda() {
    QFETCH(double, valor);
    QFETCH(int, decimals);
    QFETCH(double, expected);
    QCOMPARE(routines::Arredonda(valor, decimals), expected);
}

void TestRoutines::arredonda2Exact_data() {
    QTest::addColumn<QString>("valor");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");
    // These values come from decimal text, so there is no binary error. A value exactly half way
    // always goes away from zero, as -2.345 gives -2,35, where the double 2.675 above gave 2,67.
    QTest::newRow("half up") << u"2.345"_s << 2 << u"2,35"_s;
    QTest::newRow("half away from zero") << u"-2.345"_s << 2 << u"-2,35"_s;
    QTest::newRow("below half") << u"2.3449"_s << 2 << u"2,34"_s;
    QTest::newRow("more decimals than given") << u"1234.5"_s << 2 << u"1234,50"_s;
    QTest::newRow("integer") << u"5"_s << 3 << u"5,000"_s;
    QTest::newRow("zero") << u"0"_s << 2 << u"0,00"_s;
    QTest::newRow("zero has no sign") << u"-0.004"_s << 2 << u"0,00"_s;
    QTest::newRow("no decimals") << u"2.5"_s << 0 << u"3"_s;
    // Seventeen nines keep every digit here, whereas as a double this value would be stored as
    // 100000000000000000.
    QTest::newRow("large") << u"99999999999999999"_s << 2 << u"99999999999999999,00"_s;
}

void TestRoutines::arredonda2Exact() {
    QFETCH(QString, valor);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    bool ok = false;
    const Decimal value = Decimal::fromString(valor, &ok);
    // Stops the row before the comparison if the text is not accepted as a Decimal.
    QVERIFY(ok);
    QCOMPARE(routines::Arredonda2(value, decimals), expected);
}

void TestRoutines::tipoContabil_data() {
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("expected");
    // Each prefix gets "0101" appended, so the code is longer than the prefix, and the code is
    // also the row tag. For example, "3110101" must give "1". Tags must be unique, and each code
    // appears once.
    const auto rows = [](const QStringList& prefixes, const QString& type) {
        for (const QString& prefix : prefixes) {
            const QString code = prefix + u"0101"_s;
            QTest::addRow("%s", qPrintable(code)) << code << type;
        }
    };
    rows({u"311"_s, u"25"_s, u"26"_s, u"312"_s}, u"1"_s);
    rows({u"1111"_s, u"1112"_s, u"153"_s, u"1411"_s, u"1412"_s, u"2211"_s, u"2212"_s, u"4111"_s, u"4112"_s},
         u"2"_s);
    rows({u"162"_s, u"121"_s, u"163"_s, u"151"_s, u"152"_s}, u"3"_s);
    // Four-digit prefixes decide between neighbours: "1111" and "1112" give "2", "1119" gives "4",
    // and "1113" gives "7" (below).
    rows({u"1119"_s, u"1419"_s, u"2219"_s, u"4119"_s}, u"4"_s);
    rows({u"24"_s}, u"5"_s);
    rows({u"32"_s}, u"6"_s);
    rows({u"1113"_s, u"313"_s, u"154"_s, u"5"_s, u"9"_s}, u"7"_s);
    // An exact prefix matches too. A value shorter than every prefix, an empty value, or one with
    // a leading blank (which is not trimmed) gives "7".
    QTest::newRow("prefix itself") << u"24"_s << u"5"_s;
    QTest::newRow("shorter than any prefix") << u"3"_s << u"7"_s;
    QTest::newRow("empty") << QString() << u"7"_s;
    QTest::newRow("leading blank") << u" 311"_s << u"7"_s;
}

void TestRoutines::tipoContabil() {
    QFETCH(QString, campo);
    QFETCH(QString, expected);
    QCOMPARE(routines::TipoContabil(campo), expected);
}

void TestRoutines::buildInfo() {
    const QString info = routines::GetBuildInfo();
    // The pattern allows exactly four dot-separated numbers and nothing else.
    static const QRegularExpression fourNumbers(u"^\\d+\\.\\d+\\.\\d+\\.\\d+$"_s);
    QVERIFY2(fourNumbers.match(info).hasMatch(), qPrintable(info));
    // The project's version numbers come first.
    const QStringList project = QString::fromLatin1(TCEPB_VERSION).split(u'.');
    const QStringList parts = info.split(u'.');
    // Only the first min(project parts, 4) fields are checked. With a three-part project version,
    // the fourth field is free. toInt compares numbers, so "01" equals "1".
    for (qsizetype i = 0; i < std::min<qsizetype>(project.size(), 4); ++i)
        QCOMPARE(parts[i].toInt(), project[i].toInt());
}

// No QCoreApplication is created, so these routines run without an application object.
QTEST_APPLESS_MAIN(TestRoutines)
#include "tst_routines.moc"
