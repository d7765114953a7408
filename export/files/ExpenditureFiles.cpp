/*
 * Writes the monthly expenditure export files and the prior-year payables files, one fixed-width
 * text line per result row. Each writer builds one SQL query from the FileContext period and
 * entity condition and returns without writing anything when ctx.select fails. It then walks the
 * rows with ctx.next/ctx.row and joins encoded fields into a line that starts and ends with six
 * zeros, handed to ctx.line. Files 26–29 select accounts whose BALCO starts with 3211, while files
 * 17 and 19 exclude them. expenditureWriter maps a file number to its writer function.
 */
#include "export/files/ExpenditureFiles.h"

#include "export/files/Groups.h"
#include "export/files/ProcurementRules.h"

#include "export/Encoding.h"
#include "export/ExportRun.h"

using namespace enc;
using namespace Qt::StringLiterals;

namespace files {
namespace {

// Six zeros written as the first and last field of every line of every file here, and once more
// inside the commitment line.
const QString kZeros = u"000000"_s;

// The export year as ctx.mexer() gives it, in a 4-wide text field; used by files whose year does
// not come from a row's date.
QString year(const FileContext& ctx) { return TextField(4, ctx.mexer()); }

// The year of a date as the date field writes it (an empty date is 1899).
QString yearOf(QDate date) { return DateField(date).right(4); }

// The queries already cut CODLO to characters 2–6 with SUBSTRING; this writes that value as a
// 5-wide code field.
QString codlo(const fb::Statement& r) { return CodeField(r.text(u"CODLO"_s), 5); }

// Maps the trimmed TPEM code to one digit; an empty or unknown code gives a single space so the
// one-character field keeps its width. Example: " ES " trims to "ES" and gives "2".
QString commitmentType(const QString& tpem) {
    const QString t = tpem.trimmed();
    if (t == u"OR" || t == u"AD")
        return u"1"_s;
    if (t == u"ES" || t == u"RD")
        return u"2"_s;
    if (t == u"GL")
        return u"3"_s;
    return u" "_s;
}

// Only elements 30, 36, 39, 52 and 92 carry their DESDOBRO, as a 2-digit number; every other
// element writes "99". Example: element "35" gives "99" whatever DESDOBRO holds.
QString subElement(const QString& elemento, const QString& desdobro) {
    static const QStringList broken = {u"30"_s, u"36"_s, u"39"_s, u"52"_s, u"92"_s};
    if (broken.contains(elemento.trimmed()))
        return TextField(2, NumberField(desdobro, 2));
    return u"99"_s;
}

// Group 1 is tested before the element, so grupo "1" with element "30" gives "6", not "3".
// Elements not listed give "7".
QString expenseKind(const QString& grupo, const QString& elemento) {
    const QString e = elemento.trimmed();
    if (grupo.trimmed() == u"1")
        return u"6"_s;
    if (e == u"35" || e == u"36" || e == u"39")
        return u"1"_s;
    if (e == u"30" || e == u"52")
        return u"3"_s;
    if (e == u"51")
        return u"4"_s;
    return u"7"_s;
}

// The revenue the withheld amount was credited to tells the kind of retention.
QString retentionType(const QString& codre) {
    // Only the first seven characters of CODRE are compared, so deeper levels of the revenue code
    // do not change the result; an empty or unmatched code gives "5".
    const QString prefix = codre.left(7);
    if (prefix == u"1113.05")
        return u"1"_s;
    if (prefix == u"1112.04")
        return u"2"_s;
    if (prefix == u"1210.29")
        return u"4"_s;
    return u"5"_s;
}

// A reversal's description: the emptiness test is made on the stored text.
QString reversalDescription(const QString& produ) {
    if (produ.isEmpty())
        return u"NAO INFORMADO"_s;
    // Cut to 120 characters to fit the 120-wide description field of files 16 and 26.
    return CleanText(RemoveLineBreaks(produ)).left(120);
}

} // namespace

// ---------------------------------------------------------------- 15

void empenhos(FileContext& ctx) {
    const Period& p = ctx.period();
    // Commitments with a positive amount, dated inside the period, on non-extra accounts, sorted
    // by commitment number. sDtIni and sDtFim are appended as they are, so they must already be
    // SQL literals. The LEFT JOIN on CADOBRA keeps commitments that have no work linked.
    if (!ctx.select(u"SELECT  SUBSTRING(B.CODLO FROM 2 FOR 5) AS CODLO, B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA, "
                    "B.PROJATIV,  A.CATEGORIA, A.GRUPO, A.MODALIDADE, A.ELEMENTO, A.DESDOBRO,  A.LICIT, A.NUMLIC, "
                    "A.NEMPG, A.TPEM, A.DATAE, A.VADEM,  C.INSMF, A.PRODU, O.NUMERO, O.ANO, C.CODIF  FROM DESPES A  "
                    "INNER JOIN DESDIS B ON B.FICHA = A.FICHA  INNER JOIN DESFOR C ON C.CODIF = A.CODIF  LEFT JOIN "
                    "CADOBRA O ON O.SEQUENCIAL = A.CODOBRA  WHERE  A.VADEM > 0 AND B.EXTRA = 'N'"_s +
                    ctx.entityCondition(u" AND B.EMPRESA = "_s) + u" AND (A.DATAE >= "_s + p.sDtIni +
                    u" AND A.DATAE <= "_s + p.sDtFim + u")"_s + u" ORDER BY A.NEMPG"_s))
        return;
    const QString nada = u"NADA INFORMADO"_s;
    while (ctx.next()) {
        fb::Statement& r = ctx.row();
        const QString codif = r.text(u"CODIF"_s);
        const QString insmf = CleanText(r.text(u"INSMF"_s));
        // A missing creditor document only records an error under file 15; the line is still
        // written, with CODIF in the document field.
        if (insmf.isEmpty())
            ctx.error(15, u"EMPENHOS"_s, codif, u"CPF/CNPJ DO CREDOR INVALIDO"_s,
                      u"INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES"_s);
        const QString elemento = r.text(u"ELEMENTO"_s);
        const QString grupo = r.text(u"GRUPO"_s);
        const QDate datae = r.toDate(u"DATAE"_s);

        // The cleaned text is split into two 255-character parts and anything past 510 characters
        // is dropped. Example: a 300-character text gives 255 and 45 characters; a 100-character
        // text gives 100 characters and "NADA INFORMADO" for the second part.
        const QString produ = CleanText(RemoveLineBreaks(r.text(u"PRODU"_s)));
        QString first = produ.left(255);
        QString second = produ.mid(255, 255);
        if (first.isEmpty())
            first = nada;
        if (second.isEmpty())
            second = nada;

        // Unlike most files here, the year comes from the commitment date and not from
        // ctx.mexer().
        ctx.line(kZeros + TextField(4, yearOf(datae)) + codlo(r) + CodeField(r.text(u"FUNCAO"_s), 2) +
                 CodeField(r.text(u"SUBFUNCAO"_s), 3) + CodeField(r.text(u"PROGRAMA"_s), 4) +
                 CodeField(r.text(u"PROJATIV"_s), 4) + kZeros + CodeField(r.text(u"CATEGORIA"_s), 1) +
                 CodeField(grupo, 1) + CodeField(r.text(u"MODALIDADE"_s), 2) + CodeField(elemento, 2) +
                 subElement(elemento, r.text(u"DESDOBRO"_s)) + TextField(2, modalityCode(r.text(u"LICIT"_s))) +
                 TextField(9, procurementNumber(r.text(u"NUMLIC"_s), ctx.state(), ctx.mexer())) +
                 CodeField(r.text(u"NEMPG"_s), 7) + commitmentType(r.text(u"TPEM"_s)) + Date(datae) +
                 Money(r.toDecimal(u"VADEM"_s)) + TextField(255, first) + TextField(255, second) +
                 CodeField(insmf.isEmpty() ? CleanText(codif) : insmf, 14) + expenseKind(grupo, elemento) +
                 u"00000000"_s + kZeros);
    }
}

// ---------------------------------------------------------------- 16

void estorno(FileContext& ctx) {
    const Period& p = ctx.period();
    // With validOnly set, reversals are limited to creditors whose INSMF is neither null nor
    // empty; otherwise no document filter is added.
    const QString document =
        ctx.input().validOnly ? u" AND ((NOT C.INSMF IS NULL) AND (C.INSMF <> ''))"_s : QString();
    // Negative amounts are reversals; NUMEST is the number of the commitment they reverse, found
    // through PKEMPA.
    if (!ctx.select(u"SELECT SUBSTRING(B.CODLO FROM 2 FOR 5) AS CODLO, (SELECT D.NEMPG FROM DESPES D WHERE D.PKEMP "
                    "= A.PKEMPA) AS NUMEST,  A.NEMPG, A.DATAE, A.VADEM, A.PRODU, A.DTLIQ   FROM DESPES A  INNER "
                    "JOIN DESDIS B ON B.FICHA = A.FICHA  INNER JOIN DESFOR C ON C.CODIF = A.CODIF  WHERE  A.VADEM < "
                    "0 AND B.EXTRA = 'N' "_s +
                    ctx.entityCondition(u" AND B.EMPRESA = "_s) + u" AND (A.DATAE >= "_s + p.sDtIni +
                    u" AND A.DATAE <= "_s + p.sDtFim + u")"_s + document))
        return;
    while (ctx.next()) {
        fb::Statement& r = ctx.row();
        // The amount is written as stored, negative. The final flag is "S" when the reversal row's
        // DTLIQ is a valid date.
        ctx.line(kZeros + year(ctx) + codlo(r) + CodeField(r.text(u"NUMEST"_s), 7) + CodeField(r.text(u"NEMPG"_s), 7) +
                 Date(r.toDate(u"DATAE"_s)) + Money(r.toDecimal(u"VADEM"_s)) +
                 TextField(120, reversalDescription(r.text(u"PRODU"_s))) +
                 (IsValidDate(r.toDate(u"DTLIQ"_s)) ? u"S"_s : u"N"_s) + kZeros);
    }
}

// ---------------------------------------------------------------- 17

void liquidacao(FileContext& ctx) {
    const Period& p = ctx.period();
    // Amounts are summed per CODLO, commitment, sub-commitment and date, so several liquidations
    // of one sub-commitment on one day give one line. COALESCE turns a missing CODLO into an empty
    // string before grouping.
    if (!ctx.select(u"SELECT DISTINCT SUBSTRING(COALESCE(B.CODLO,'') FROM 2 FOR 5) AS CODLO, P.NEMPG, A.NUMSUB, "
                    "A.DATAE, SUM(A.VADEM) AS VADEM FROM VIEWLIQ A INNER JOIN DESPES P ON P.PKEMP = A.PKEMP INNER "
                    "JOIN DESDIS B ON B.FICHA = P.FICHA INNER JOIN DESFOR C ON C.CODIF = P.CODIF WHERE      "
                    "(A.DATAE >= "_s +
                    p.sDtIni + u" AND A.DATAE <= "_s + p.sDtFim + u")"_s + u" AND (B.EXTRA = 'N') "_s +
                    u"AND (NOT B.BALCO LIKE '3211%' OR B.BALCO IS NULL) "_s + u" AND (A.VADEM > 0) "_s +
                    ctx.entityCondition(u" AND B.EMPRESA = "_s) +
                    u" GROUP BY SUBSTRING(COALESCE(B.CODLO,'') FROM 2 FOR 5), P.NEMPG, A.NUMSUB, A.DATAE "_s))
        return;
    // One empty 35-wide text field (15 + 12 + 8) fills the fields between the date and the amount.
    const QString blanks = TextField(15 + 12 + 8, QString());
    while (ctx.next()) {
        fb::Statement& r = ctx.row();
        ctx.line(kZeros + year(ctx) + codlo(r) + CodeField(r.text(u"NEMPG"_s), 7) + CodeField(r.text(u"NUMSUB"_s), 7) +
                 Date(r.toDate(u"DATAE"_s)) + blanks + Money(r.toDecimal(u"VADEM"_s)) + kZeros);
    }
}

// ---------------------------------------------------------------- 18

// The payments file lists every payment share of the month. It is not
// restricted to creditors with a document even when only valid records are
// exported: the commitments of such creditors are always written (file 15,
// with a defect), so leaving their payments out would lose the payments of
// commitments the court receives.
void pagamentos(FileContext& ctx) {
    const Period& p = ctx.period();
    const QString entity = ctx.entityCondition(u"AND C.EMPRESA = "_s);
    // A share with a negative amount is the reversal of a payment: it goes to
    // the payment reversal file and must not be counted as a payment here.
    const QString noReversal = u" AND COALESCE(A.VALOR, 0) >= 0 "_s;
    // Two halves joined by UNION ALL. The first lists shares paid from non-cash accounts with
    // their real CONTA. The second lists cash accounts (BALCO 3111) with CONTA replaced by twelve
    // zeros. Both keep only shares of positive commitments, and ORDER BY 5 sorts by NEMPG.
    const QString sql =
        u"SELECT  A.ID, A.ORDPG, A.ITEM, A.PKEMP, A.NEMPG, A.NUMSUB, A.DESCO, A.ANULA, A.CONTA,  A.CHEQN, A.VALOR, "
        "A.DTLAN, A.EMPRESA, SUBSTRING(C.CODLO FROM 2 FOR 5) AS CODLO, E.BALCO,  CASE WHEN    A.NUMSUB = 0 THEN      "
        "(SELECT FIRST 1 G.DOCUM FROM DESPES G WHERE G.PKEMP = A.PKEMP)    ELSE      (SELECT FIRST 1 H.DOC FROM "
        "DESSUB H WHERE H.PKEMP = A.PKEMP)  END AS NRNOTA, G.VINCODIGO_TCE  FROM RATEIO_PAGAMENTO A         INNER "
        "JOIN DESPES B ON B.PKEMP = A.PKEMP         INNER JOIN DESFOR D ON D.CODIF = B.CODIF         INNER JOIN "
        "DESDIS C ON C.FICHA = B.FICHA         INNER JOIN DESCON E ON E.CONTA = A.CONTA         INNER JOIN "
        "VINCODIGO G ON B.VINGRUPO = G.VINGRUPO AND B.VINCODIGO = G.VINCODIGO  WHERE (A.DTLAN >= "_s +
        p.sDtIni + u" AND A.DTLAN <= "_s + p.sDtFim + u")"_s + entity + u" AND C.EXTRA = 'N' "_s +
        u" AND B.VADEM > 0 "_s + noReversal + u" AND NOT E.BALCO LIKE '3111%' "_s + u" UNION ALL "_s +
        u" SELECT "_s +
        u" A.ID, A.ORDPG, A.ITEM, A.PKEMP, A.NEMPG, A.NUMSUB, A.DESCO, A.ANULA, CAST('000000000000' AS VARCHAR(12)) "
        "AS CONTA, "_s +
        u" A.CHEQN, A.VALOR, A.DTLAN, A.EMPRESA, SUBSTRING(C.CODLO FROM 2 FOR 5), E.BALCO, "_s + u" CASE WHEN "_s +
        u"   A.NUMSUB = 0 THEN "_s + u"     (SELECT FIRST 1 G.DOCUM FROM DESPES G WHERE G.PKEMP = A.PKEMP) "_s +
        u"   ELSE "_s + u"     (SELECT FIRST 1 H.DOC FROM DESSUB H WHERE H.PKEMP = A.PKEMP) "_s +
        u" END AS NRNOTA, G.VINCODIGO_TCE "_s + u" FROM RATEIO_PAGAMENTO A "_s +
        u"        INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "_s + u"        INNER JOIN DESFOR D ON D.CODIF = B.CODIF "_s +
        u"        INNER JOIN DESDIS C ON C.FICHA = B.FICHA "_s + u"        INNER JOIN DESCON E ON E.CONTA = A.CONTA "_s +
        u"        INNER JOIN VINCODIGO G ON B.VINGRUPO = G.VINGRUPO AND B.VINCODIGO = G.VINCODIGO "_s +
        u" WHERE (A.DTLAN >= "_s + p.sDtIni + u" AND A.DTLAN <= "_s + p.sDtFim + u")"_s + entity +
        u" AND C.EXTRA = 'N' "_s + u" AND B.VADEM > 0  "_s + noReversal + u" AND E.BALCO LIKE  '3111%' "_s +
        u" ORDER BY 5"_s;
    if (!ctx.select(sql))
        return;
    const QString cash = u"000000000000"_s;
    // One empty 32-wide text field (11 + 3 + 6 + 12) between the cheque number and the source
    // code.
    const QString blanks = TextField(11 + 3 + 6 + 12, QString());
    while (ctx.next()) {
        fb::Statement& r = ctx.row();
        // Cash accounts write twelve zeros whatever CONTA holds, which matches the zeros the
        // second query half already puts in CONTA.
        const bool isCash = r.text(u"BALCO"_s).left(4) == u"3111";
        QString fonte = r.text(u"VINCODIGO_TCE"_s);
        if (fonte.trimmed().isEmpty()) // not related to a court code yet
            fonte = u"99"_s;
        ctx.line(kZeros + year(ctx) + codlo(r) + CodeField(r.text(u"NEMPG"_s), 7) + CodeField(r.text(u"ID"_s), 7) +
                 Date(r.toDate(u"DTLAN"_s)) + Money(r.toDecimal(u"VALOR"_s)) +
                 (isCash ? cash : CodeField(r.text(u"CONTA"_s), 12)) + TextField(6, r.text(u"CHEQN"_s)) + blanks +
                 CodeField(fonte, 2) + kZeros);
    }
}

// ---------------------------------------------------------------- 19

void estornoPagamento(FileContext& ctx) {
    const Period& p = ctx.period();
    // Only negative shares are selected. VALOR*-1 makes each sum positive, grouped per commitment
    // date, CODLO, commitment, sub-commitment and posting date.
    if (!ctx.select(u"SELECT DISTINCT    B.DATAE \"DTEMP\", SUBSTRING(COALESCE(C.CODLO,'') FROM 2 FOR 5) AS CODLO, "
                    "A.NEMPG, A.NUMSUB, A.DTLAN, SUM(A.VALOR*-1) AS \"VALOR\"  FROM RATEIO_PAGAMENTO A         INNER "
                    "JOIN DESPES B ON B.PKEMP = A.PKEMP         INNER JOIN DESFOR D ON D.CODIF = B.CODIF         INNER "
                    "JOIN DESDIS C ON C.FICHA = B.FICHA         INNER JOIN DESCON E ON E.CONTA = A.CONTA         INNER "
                    "JOIN VINCODIGO G ON B.VINGRUPO = G.VINGRUPO AND B.VINCODIGO = G.VINCODIGO  WHERE      (A.DTLAN "
                    ">= "_s +
                    p.sDtIni + u" AND A.DTLAN <= "_s + p.sDtFim + u") "_s + u" AND (C.EXTRA = 'N') "_s +
                    u" AND (A.VALOR < 0) "_s + u" AND (NOT C.BALCO LIKE '3211%' OR C.BALCO IS NULL) "_s +
                    ctx.entityCondition(u"AND C.EMPRESA = "_s) +
                    u" GROUP BY B.DATAE, SUBSTRING(COALESCE(C.CODLO,'') FROM 2 FOR 5), A.NEMPG, A.NUMSUB, A.DTLAN"_s))
        return;
    // No reason is stored for payment reversals, so every line carries the same 120-wide text and
    // the fixed flag "S".
    const QString reason = TextField(120, u"NADA INFORMADO"_s);
    while (ctx.next()) {
        fb::Statement& r = ctx.row();
        // The year is that of the commitment date (DTEMP), not the export year.
        ctx.line(kZeros + TextField(4, yearOf(r.toDate(u"DTEMP"_s))) + codlo(r) + CodeField(r.text(u"NEMPG"_s), 7) +
                 CodeField(r.text(u"NUMSUB"_s), 7) + Date(r.toDate(u"DTLAN"_s)) + reason + u"S"_s +
                 Money(r.toDecimal(u"VALOR"_s)) + kZeros);
    }
}

// ---------------------------------------------------------------- 20

void retencao(FileContext& ctx) {
    const Period& p = ctx.period();
    // Same validOnly filter as file 16, applied to the creditor of the withheld commitment.
    const QString document =
        ctx.input().validOnly ? u"AND ((NOT E.INSMF IS NULL) AND (E.INSMF <> '')) "_s : QString();
    if (!ctx.select(u"SELECT SUBSTRING(C.CODLO FROM 2 FOR 5) AS CODLO, B.NEMPG, A.NUMSUB, A.VAREC, D.CODRE  FROM "
                    "RECEIT A  INNER JOIN DESPES B ON B.PKEMP = A.PKEMP  INNER JOIN DESFOR E ON E.CODIF = B.CODIF  "
                    "INNER JOIN DESDIS C ON C.FICHA = B.FICHA  INNER JOIN RECDIS D ON D.FICHA = A.FICHA  WHERE "
                    "(A.DTLAN >= "_s +
                    p.sDtIni + u" AND A.DTLAN <= "_s + p.sDtFim + u")"_s +
                    ctx.entityCondition(u" AND C.EMPRESA = "_s) + u" AND C.EXTRA = 'N'"_s + document))
        return;
    while (ctx.next()) {
        fb::Statement& r = ctx.row();
        QString numsub = r.text(u"NUMSUB"_s);
        // An empty sub-commitment number is written as "1".
        if (numsub.isEmpty())
            numsub = u"1"_s;
        // One line per withholding row, without summing, unlike file 29, which sums per
        // commitment.
        ctx.line(kZeros + year(ctx) + codlo(r) + CodeField(r.text(u"NEMPG"_s), 7) + CodeField(numsub, 7) +
                 Money(r.toDecimal(u"VAREC"_s)) + retentionType(r.text(u"CODRE"_s)) + kZeros);
    }
}

// ---------------------------------------------------------------- 26

void cancelamentoRestos(FileContext& ctx) {
    const Period& p = ctx.period();
    // Cancellations of prior-year payables: negative amounts on 3211 accounts. NUMEST, DATAE and
    // DTLIQ are taken from the original commitment through PKEMPA, while DATAEST is the
    // cancellation's own date.
    if (!ctx.select(u"SELECT     SUBSTRING(A.CODLO_ANT FROM 2 FOR 5) AS CODLO,     (SELECT D.NEMPG FROM DESPES D "
                    "WHERE D.PKEMP = A.PKEMPA) AS NUMEST,     (SELECT D.DATAE FROM DESPES D WHERE D.PKEMP = "
                    "A.PKEMPA) AS DATAE,     (SELECT D.DTLIQ FROM DESPES D WHERE D.PKEMP = A.PKEMPA) AS DTLIQ,     "
                    "A.NEMPG, A.DATAE AS DATAEST, A.VADEM, A.PRODU, A.DTLIQ AS DTLIQEST  FROM DESPES A  INNER JOIN "
                    "DESDIS B ON B.FICHA = A.FICHA  WHERE A.VADEM < 0  AND (A.DATAE >= "_s +
                    p.sDtIni + u" AND A.DATAE <= "_s + p.sDtFim + u")"_s + ctx.entityCondition(u"AND B.EMPRESA = "_s) +
                    u" AND B.BALCO LIKE '3211%' "_s))
        return;
    while (ctx.next()) {
        fb::Statement& r = ctx.row();
        // The year comes from the original commitment's date. Unlike file 16, the settled flag
        // tests the original commitment's DTLIQ, not the reversal row's.
        ctx.line(kZeros + TextField(4, yearOf(r.toDate(u"DATAE"_s))) + codlo(r) + CodeField(r.text(u"NUMEST"_s), 7) +
                 CodeField(r.text(u"NEMPG"_s), 7) + Date(r.toDate(u"DATAEST"_s)) + Money(r.toDecimal(u"VADEM"_s)) +
                 Text(reversalDescription(r.text(u"PRODU"_s)), 120) +
                 (IsValidDate(r.toDate(u"DTLIQ"_s)) ? u"S"_s : u"N"_s) + kZeros);
    }
}

// ---------------------------------------------------------------- 27

void pagamentosRestos(FileContext& ctx) {
    const Period& p = ctx.period();
    const QString entity = ctx.entityCondition(u" AND C.EMPRESA =  "_s);
    // Negative shares are payment reversals, listed by the next file only.
    const QString noReversal = u"       AND COALESCE(A.VALOR, 0) >= 0 "_s;
    // Same cash and non-cash split as file 18, but for extra accounts (EXTRA = 'S') under 3211;
    // ORDER BY 2 sorts by NEMPG.
    const QString sql =
        u"SELECT SUBSTRING(B.CODLO_ANT FROM 2 FOR 5) AS CODLO, A.NEMPG, A.ID, A.DTLAN, A.VALOR, A.CONTA, A.CHEQN, "
        "B.DATAE,  CASE WHEN    A.NUMSUB = 0 THEN      (SELECT FIRST 1 G.DOCUM FROM DESPES G WHERE G.PKEMP = "
        "A.PKEMP)    ELSE      (SELECT FIRST 1 H.DOC FROM DESSUB H WHERE H.PKEMP = A.PKEMP)  END AS NRNOTA        "
        "FROM RATEIO_PAGAMENTO A        INNER JOIN DESPES B ON B.PKEMP = A.PKEMP        INNER JOIN DESDIS C ON "
        "C.FICHA = B.FICHA        INNER JOIN DESCON D ON A.CONTA = D.CONTA        WHERE C.EXTRA = 'S'        AND "
        "(A.DTLAN >= "_s +
        p.sDtIni + u" AND A.DTLAN <= "_s + p.sDtFim + u")"_s + entity + u"       AND C.BALCO LIKE  '3211%'"_s +
        u"       AND NOT D.BALCO LIKE '3111%' "_s + noReversal + u"UNION ALL "_s +
        u"SELECT SUBSTRING(B.CODLO_ANT FROM 2 FOR 5) AS CODLO, A.NEMPG, A.ID, A.DTLAN, A.VALOR, "
        "CAST('000000000000' AS VARCHAR(12)) AS CONTA, A.CHEQN, B.DATAE, "_s +
        u" CASE WHEN "_s + u"   A.NUMSUB = 0 THEN "_s +
        u"     (SELECT FIRST 1 G.DOCUM FROM DESPES G WHERE G.PKEMP = A.PKEMP) "_s + u"   ELSE "_s +
        u"     (SELECT FIRST 1 H.DOC FROM DESSUB H WHERE H.PKEMP = A.PKEMP) "_s + u" END AS NRNOTA "_s +
        u"       FROM RATEIO_PAGAMENTO A "_s + u"       INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "_s +
        u"       INNER JOIN DESDIS C ON C.FICHA = B.FICHA "_s + u"       INNER JOIN DESCON D ON A.CONTA = D.CONTA "_s +
        u"       WHERE C.EXTRA = 'S' "_s + u"       AND (A.DTLAN >= "_s + p.sDtIni + u" AND A.DTLAN <= "_s +
        p.sDtFim + u")"_s + entity + u"      AND C.BALCO LIKE  '3211%' "_s + u"       AND D.BALCO LIKE  '3111%' "_s +
        noReversal + u"ORDER BY 2"_s;
    if (!ctx.select(sql))
        return;
    // Fields with no meaning for these payments, written as the court expects.
    const QString fixed = u"00000000000"
                          u"000"
                          u"000000"
                          u"000000000000"
                          u"99"_s;
    while (ctx.next()) {
        fb::Statement& r = ctx.row();
        // CONTA arrives zeroed from the query for cash accounts, so no BALCO test is needed here.
        // The 34 fixed characters take the place of file 18's 32 blanks plus its 2-character
        // source.
        ctx.line(kZeros + TextField(4, yearOf(r.toDate(u"DATAE"_s))) + codlo(r) + CodeField(r.text(u"NEMPG"_s), 7) +
                 CodeField(r.text(u"ID"_s), 7) + Date(r.toDate(u"DTLAN"_s)) + Money(r.toDecimal(u"VALOR"_s)) +
                 CodeField(r.text(u"CONTA"_s), 12) + CodeField(r.text(u"CHEQN"_s), 6) + fixed + kZeros);
    }
}

// ---------------------------------------------------------------- 28

void estornoPagamentoRestos(FileContext& ctx) {
    const Period& p = ctx.period();
    // The account's entity is selected under its own name: two result columns
    // named alike cannot be counted when the month has many reversals.
    if (!ctx.select(u"SELECT DISTINCT  A.ID, A.ORDPG, A.ITEM, A.PKEMP, A.NEMPG, A.NUMSUB, A.DESCO, A.ANULA, A.CONTA,  "
                    "A.CHEQN, A.VALOR, A.DTLAN, A.EMPRESA, SUBSTRING(COALESCE(C.CODLO,'') FROM 2 FOR 5) AS CODLO, "
                    "E.BALCO, E.EMPRESA AS EMPRESA_CONTA,  CASE WHEN    A.NUMSUB = 0 THEN      (SELECT FIRST 1 G.DOCUM "
                    "FROM DESPES G WHERE G.PKEMP = A.PKEMP)    ELSE      (SELECT FIRST 1 H.DOC FROM DESSUB H WHERE "
                    "H.PKEMP = A.PKEMP)  END AS NRNOTA, G.VINCODIGO_TCE  FROM RATEIO_PAGAMENTO A         INNER JOIN "
                    "DESPES B ON B.PKEMP = A.PKEMP         INNER JOIN DESFOR D ON D.CODIF = B.CODIF         INNER JOIN "
                    "DESDIS C ON C.FICHA = B.FICHA         INNER JOIN DESCON E ON E.CONTA = A.CONTA         INNER JOIN "
                    "VINCODIGO G ON B.VINGRUPO = G.VINGRUPO AND B.VINCODIGO = G.VINCODIGO  WHERE      (A.DTLAN >= "_s +
                    p.sDtIni + u" AND A.DTLAN <= "_s + p.sDtFim + u")"_s + u" AND (A.VALOR < 0) "_s +
                    u" AND (C.BALCO LIKE '3211%') "_s + ctx.entityCondition(u" AND C.EMPRESA =  "_s) +
                    u" ORDER BY 5"_s))
        return;
    // As in file 19, a fixed reason and flag "S" are written.
    const QString reason = TextField(120, u"NADA INFORMADO"_s);
    while (ctx.next()) {
        fb::Statement& r = ctx.row();
        // Unlike file 19, each share gets its own line with its ID, the export year is used, and
        // VALOR is written as stored, negative.
        ctx.line(kZeros + year(ctx) + codlo(r) + CodeField(r.text(u"NEMPG"_s), 7) + CodeField(r.text(u"ID"_s), 7) +
                 Date(r.toDate(u"DTLAN"_s)) + reason + u"S"_s + Money(r.toDecimal(u"VALOR"_s)) + kZeros);
    }
}

// ---------------------------------------------------------------- 29

void retencaoRestos(FileContext& ctx) {
    const Period& p = ctx.period();
    // Withheld amounts are summed per commitment and its date, so each prior-year commitment gives
    // at most one line.
    if (!ctx.select(u"SELECT SUBSTRING(B.CODLO_ANT FROM 2 FOR 5) AS CODLO, B.NEMPG, A.PKEMP, B.DATAE, SUM(A.VAREC) AS "
                    "VAREC        FROM RECEIT A        INNER JOIN DESPES B ON B.PKEMP = A.PKEMP        LEFT JOIN "
                    "DESDIS C ON C.FICHA = B.FICHA        LEFT JOIN RECDIS D ON D.FICHA = A.FICHA        WHERE "
                    "(A.DTLAN >= "_s +
                    p.sDtIni + u" AND A.DTLAN <= "_s + p.sDtFim + u")"_s +
                    ctx.entityCondition(u" AND C.EMPRESA =  "_s) + u"       AND C.BALCO LIKE  '3211%' "_s +
                    u"       GROUP BY SUBSTRING(B.CODLO_ANT FROM 2 FOR 5), B.NEMPG, A.PKEMP, B.DATAE"_s))
        return;
    // The payment share settled by the withholding, and the revenue of the
    // commitment's first withholding: prepared once, the commitment bound per row.
    fb::Statement& payment = ctx.prepare(u"SELECT R.ID FROM RATEIO_PAGAMENTO R  WHERE R.PKEMP = ? AND (R.DTLAN >= "_s +
                                         p.sDtIni + u" AND R.DTLAN <= "_s + p.sDtFim + u")"_s +
                                         u" AND R.CHEQN = 'DESCONTO'"_s);
    // Looks up the commitment's withholdings with no period limit; only the first row returned is
    // used.
    fb::Statement& revenue =
        ctx.prepare(u"SELECT D.CODRE FROM RECEIT A LEFT JOIN RECDIS D ON D.FICHA = A.FICHA WHERE A.PKEMP = ?"_s);
    while (ctx.next()) {
        fb::Statement& r = ctx.row();
        const qint64 pkemp = r.toInt64(u"PKEMP"_s);

        // Each prepared statement is bound, opened, read once and closed for every row, so it can
        // be rebound for the next commitment.
        payment.bind(0, pkemp);
        payment.open();
        // With no 'DESCONTO' share in the period, the share field is written from an empty ID.
        const QString id = payment.next() ? payment.text(0) : QString();
        payment.close();

        revenue.bind(0, pkemp);
        revenue.open();
        // With no revenue found, codre is empty and retentionType gives "5".
        const QString codre = revenue.next() ? revenue.text(0) : QString();
        revenue.close();

        ctx.line(kZeros + TextField(4, yearOf(r.toDate(u"DATAE"_s))) + codlo(r) + CodeField(r.text(u"NEMPG"_s), 7) +
                 CodeField(id, 7) + Money(r.toDecimal(u"VAREC"_s)) + retentionType(codre) + kZeros);
    }
}

// Files 15-20, 26-29.
FileWriter expenditureWriter(int number) {
    // Returns the writer for a file number, and nullptr for any number not listed (for example
    // 21), so callers must check the result before calling it.
    switch (number) {
    case 15:
        return empenhos;
    case 16:
        return estorno;
    case 17:
        return liquidacao;
    case 18:
        return pagamentos;
    case 19:
        return estornoPagamento;
    case 20:
        return retencao;
    case 26:
        return cancelamentoRestos;
    case 27:
        return pagamentosRestos;
    case 28:
        return estornoPagamentoRestos;
    case 29:
        return retencaoRestos;
    default:
        return nullptr;
    }
}

} // namespace files
