/*
 * Writes the procurement files: procurements, participants, bids, contracts, amendments and
 * suppliers. Each is a function over a FileContext that runs one select and writes one fixed-width
 * line per row, with six zeros at each end. The first three take their rows either from the TCEPI
 * register tables, filtered by homologation date and entity, or from the suite's own tables,
 * filtered by entry date. The chosen source is kept in the run's state values: licitacao reads it
 * from the parameter file, and participantes and propostas reuse it. Suite rows pass NUMLIC and
 * LICIT through procurementNumber and modalityCode, while register rows send their own number and
 * modality.
 */
#include "export/files/WorksProcurementFiles.h"

#include "export/files/ProcurementRules.h"

#include "db/ParamFile.h"
#include "export/Encoding.h"
#include "export/ExportRun.h"

using namespace enc;

namespace files {
namespace {

const QString kZeros = QStringLiteral("000000");
// Whether files 39 to 41 come from the procurement register, chosen before file 39.
const QString kRegisterKey = QStringLiteral("procurement.fromRegister");

bool readRegisterChoice() {
    // The register is the source when the LICITACAO entry of the PCEPB parameter file holds 1,
    // ignoring surrounding spaces.
    return ParamFile::read(ParamFile::PCEPB, ParamFile::LICITACAO).trimmed() == u"1";
}

bool fromRegister(FileContext& ctx) {
    // The choice is read only when the run's state lacks it, and then it stays cached for the rest
    // of the run.
    auto& values = ctx.state().values;
    if (!values.contains(kRegisterKey))
        values.insert(kRegisterKey, readRegisterChoice());
    return values.value(kRegisterKey).toBool();
}

// The register's procurements homologated in the month, as joined by files 40 and 41.
QString registerJoin(const FileContext& ctx) {
    // Joins on entity, number and modality and keeps homologation dates inside the period, both
    // ends included. entityCondition adds the entity filter after the given prefix.
    return QStringLiteral(" INNER JOIN TCEPI_LICIT L ON P.EMPRESA = L.EMPRESA AND P.NUMERO = L.NUMERO AND "
                          "P.MODALIDADE = L.MODALIDADE  WHERE  (L.DATAHOMO >= ") +
           ctx.period().sDtIni + QStringLiteral(" AND L.DATAHOMO <= ") + ctx.period().sDtFim +
           QStringLiteral(") ") + ctx.entityCondition(QStringLiteral(" AND P.EMPRESA = "));
}

QString suiteNumber(FileContext& ctx, const fb::Statement& r) {
    // NUMLIC goes to procurementNumber together with the run state and the exercise year, which
    // decide the number's form.
    return procurementNumber(r.text(QStringLiteral("NUMLIC")), ctx.state(), ctx.mexer());
}

QString suiteModality(const fb::Statement& r) {
    // The modality code derived from LICIT, in two characters.
    return TextField(2, modalityCode(r.text(QStringLiteral("LICIT"))));
}

// The register keeps the number as 99999/9999: its nine digits.
QString registerNumber(const fb::Statement& r) {
    return TextField(9, OnlyDigits(r.text(QStringLiteral("NUMERO"))));
}

QString registerModality(const fb::Statement& r) {
    return TextField(2, r.text(QStringLiteral("MODALIDADE")));
}

QString money(const fb::Statement& r, const QString& column) {
    return Money(r.toDecimal(column));
}

} // namespace

void licitacao(FileContext& ctx) {
    // The parameter is reread here, replacing any cached value, so participantes and propostas
    // follow the choice made by this file.
    ctx.state().values.insert(kRegisterKey, readRegisterChoice());
    if (fromRegister(ctx)) {
        // Register rows carry their own proposal count and type.
        if (!ctx.select(QStringLiteral("SELECT * FROM TCEPI_LICIT  WHERE  (DATAHOMO >= ") +
                        ctx.period().sDtIni + QStringLiteral(" AND DATAHOMO <= ") + ctx.period().sDtFim +
                        QStringLiteral(") ") + ctx.entityCondition(QStringLiteral(" AND EMPRESA = "))))
            return;
        while (ctx.next()) {
            const fb::Statement& r = ctx.row();
            ctx.line(kZeros + registerNumber(r) + registerModality(r) +
                     Date(r.toDate(QStringLiteral("DATAHOMO"))) +
                     CodeField(r.text(QStringLiteral("PROPOSTA")), 3) +
                     TextField(1, r.text(QStringLiteral("TIPO"))) + money(r, QStringLiteral("VALOR")) +
                     memoField(r.text(QStringLiteral("DESCRICAO")), 120) + kZeros);
        }
        return;
    }
    // Suite procurements are picked by entry date. The subquery counts each one's PROLIC rows as
    // its number of proposals.
    if (!ctx.select(QStringLiteral(
                        "SELECT A.NUMLIC, A.LICIT, A.DTHOM, A.VALOR, A.DISCR, (SELECT COUNT(*) FROM PROLIC "
                        "B WHERE B.NUMLIC = A.NUMLIC) AS PROPOSTAS  FROM CADLIC A  WHERE A.DATAE >= ") +
                    ctx.period().sDtIni + QStringLiteral(" AND A.DATAE <= ") + ctx.period().sDtFim))
        return;
    while (ctx.next()) {
        const fb::Statement& r = ctx.row();
        // The suite names works procurements "... - Obra".
        const QString works =
            r.text(QStringLiteral("LICIT")).contains(u"Obra") ? QStringLiteral("0") : QStringLiteral("1");
        // The works flag takes the place of the register's TIPO: 0 for works, 1 otherwise.
        ctx.line(kZeros + suiteNumber(ctx, r) + suiteModality(r) + Date(r.toDate(QStringLiteral("DTHOM"))) +
                 CodeField(r.text(QStringLiteral("PROPOSTAS")), 3) + works +
                 money(r, QStringLiteral("VALOR")) + memoField(r.text(QStringLiteral("DISCR")), 120) +
                 kZeros);
    }
}

void participantes(FileContext& ctx) {
    if (fromRegister(ctx)) {
        // One line per participant document of the procurements homologated in the period.
        if (!ctx.select(QStringLiteral("SELECT P.* FROM TCEPI_PARTICIPANTES P ") + registerJoin(ctx)))
            return;
        while (ctx.next()) {
            const fb::Statement& r = ctx.row();
            ctx.line(kZeros + registerNumber(r) + registerModality(r) +
                     CodeField(r.text(QStringLiteral("DOCUMENTO")), 14) + kZeros);
        }
        return;
    }
    // The left join keeps participants without a supplier record; their INSMF comes empty.
    if (!ctx.select(QStringLiteral(
                        "SELECT A.NUMLIC, B.LICIT, C.INSMF  FROM PROLIC A  INNER JOIN CADLIC B ON "
                        "B.NUMLIC = A.NUMLIC  LEFT JOIN DESFOR C ON C.CODIF = A.CODIF  WHERE B.DATAE >= ") +
                    ctx.period().sDtIni + QStringLiteral(" AND B.DATAE <= ") + ctx.period().sDtFim))
        return;
    while (ctx.next()) {
        const fb::Statement& r = ctx.row();
        ctx.line(kZeros + suiteNumber(ctx, r) + suiteModality(r) +
                 CodeField(r.text(QStringLiteral("INSMF")), 14) + kZeros);
    }
}

void propostas(FileContext& ctx) {
    // Twenty-nine zeros fill the same place in both layouts, between the document and the value.
    const QString zeros29(29, QLatin1Char('0'));
    if (fromRegister(ctx)) {
        if (!ctx.select(QStringLiteral("SELECT P.* FROM TCEPI_PROPOSTA P ") + registerJoin(ctx)))
            return;
        while (ctx.next()) {
            const fb::Statement& r = ctx.row();
            ctx.line(kZeros + registerNumber(r) + registerModality(r) +
                     CodeField(r.text(QStringLiteral("DOCUMENTO")), 14) + zeros29 +
                     money(r, QStringLiteral("VALOR")) + TextField(1, r.text(QStringLiteral("SITUACAO"))) +
                     kZeros);
        }
        return;
    }
    // One row per procurement and bidder: the sum of its unit prices.
    if (!ctx.select(
            QStringLiteral(" SELECT  CADPRO.NUMLIC, CADLIC.LICIT, DESFOR.INSMF,  "
                           "sum(COALESCE(CADPRO.VAUN1,0)) AS VAUN1  FROM CADPRO  INNER JOIN CADLIC ON "
                           "CADLIC.NUMLIC = CADPRO.NUMLIC  INNER JOIN DESFOR ON DESFOR.CODIF=CADPRO.CODIF  "
                           "WHERE    CADLIC.DATAE >= ") +
            ctx.period().sDtIni + QStringLiteral(" AND CADLIC.DATAE <= ") + ctx.period().sDtFim +
            QStringLiteral(" GROUP BY ") + QStringLiteral(" CADPRO.NUMLIC,CADLIC.LICIT, DESFOR.INSMF ")))
        return;
    while (ctx.next()) {
        const fb::Statement& r = ctx.row();
        // The suite keeps no bid status, so every suite line sends 0 after the value.
        ctx.line(kZeros + suiteNumber(ctx, r) + suiteModality(r) +
                 CodeField(r.text(QStringLiteral("INSMF")), 14) + zeros29 +
                 money(r, QStringLiteral("VAUN1")) + QStringLiteral("0") + kZeros);
    }
}

void contratos(FileContext& ctx) {
    // DISTINCT collapses the repeats the DESPES join produces when a contract has several
    // expenses.
    if (!ctx.select(
            QStringLiteral(" SELECT DISTINCT  A.CODIGO, A.DTASSI, A.VIGENI, B.INSMF, D.NUMLIC, D.LICIT,  "
                           "A.VALCON, A.OBJETO  FROM CONTRATOS A  INNER JOIN DESFOR B ON B.CODIF = A.CODIF  "
                           "LEFT JOIN DESPES C ON C.CONTRATO = A.CODIGO  LEFT JOIN CADLIC D ON D.NUMLIC = "
                           "A.NPROLI  WHERE  A.DTASSI >= ") +
            ctx.period().sDtIni + QStringLiteral(" AND A.DTASSI <= ") + ctx.period().sDtFim))
        return;
    while (ctx.next()) {
        const fb::Statement& r = ctx.row();
        // Up to four characters of the contract code, then the exercise year.
        const QString number =
            TextField(9, NumberField(r.text(QStringLiteral("CODIGO")).left(4), 5) + ctx.mexer());
        // Without a procurement NUMLIC and LICIT are empty: "000000000" and "09".
        ctx.line(kZeros + number + Date(r.toDate(QStringLiteral("DTASSI"))) +
                 Date(r.toDate(QStringLiteral("VIGENI"))) + CodeField(r.text(QStringLiteral("INSMF")), 14) +
                 suiteNumber(ctx, r) + suiteModality(r) + money(r, QStringLiteral("VALCON")) +
                 memoField(r.text(QStringLiteral("OBJETO")), 200) + kZeros);
    }
}

void aditivos(FileContext& ctx) {
    if (!ctx.select(
            QStringLiteral(" SELECT DISTINCT  AD.CONTRATO, AD.TERMO, AD.DTLAN,  AD.DESCRICAO, AD.VALOR  FROM "
                           "CONTRATOSADITAMENTO AD  INNER JOIN CONTRATOS CO ON CO.CODIGO = AD.CONTRATO  "
                           "WHERE  AD.DTLAN >= ") +
            ctx.period().sDtIni + QStringLiteral(" AND AD.DTLAN <= ") + ctx.period().sDtFim))
        return;
    while (ctx.next()) {
        const fb::Statement& r = ctx.row();
        // Contract and term codes each get the exercise year appended, in fields of 9 and 8
        // characters.
        ctx.line(kZeros + CodeField(r.text(QStringLiteral("CONTRATO")) + ctx.mexer(), 9) +
                 CodeField(r.text(QStringLiteral("TERMO")) + ctx.mexer(), 8) +
                 Date(r.toDate(QStringLiteral("DTLAN"))) +
                 memoField(r.text(QStringLiteral("DESCRICAO")), 200) + money(r, QStringLiteral("VALOR")) +
                 kZeros);
    }
}

void fornecedores(FileContext& ctx) {
    // With skipSuppliers set, the file is skipped before any query runs.
    if (ctx.input().skipSuppliers)
        return ctx.skip(true);
    // Suppliers with a commitment up to the end of the month, and the participants
    // of the register's procurements homologated in the month.
    const QString sql =
        QStringLiteral(
            "SELECT DISTINCT A.INSMF, A.NOME, A.CODIF   FROM DESFOR A  INNER JOIN DESPES E ON E.CODIF = "
            "A.CODIF  INNER JOIN DESDIS D ON D.FICHA = E.FICHA  WHERE     E.DATAE <= ") +
        ctx.period().sDtFim + QStringLiteral(" ") + ctx.entityCondition(QStringLiteral(" AND D.EMPRESA = ")) +
        QStringLiteral(" UNION ") + QStringLiteral("SELECT DISTINCT A.INSMF, A.NOME, A.CODIF") +
        QStringLiteral("        FROM DESFOR A") +
        QStringLiteral("        INNER JOIN TCEPI_PARTICIPANTES P ON P.DOCUMENTO = A.INSMF") +
        QStringLiteral(
            "        INNER JOIN TCEPI_LICIT L ON P.EMPRESA = L.EMPRESA AND P.NUMERO = L.NUMERO AND "
            "P.MODALIDADE = L.MODALIDADE") +
        QStringLiteral("        WHERE") + QStringLiteral("           (L.DATAHOMO >= ") + ctx.period().sDtIni +
        QStringLiteral(" AND L.DATAHOMO <= ") + ctx.period().sDtFim + QStringLiteral(") ") +
        ctx.entityCondition(QStringLiteral(" AND P.EMPRESA = ")) + QStringLiteral(" GROUP BY 1,2,3");
    // UNION sends a supplier found by both branches only once when its document, name and code
    // match.
    if (!ctx.select(sql))
        return;
    const QString tipo = QStringLiteral("FORNECEDORES");
    const QString invalidDocument = QStringLiteral("CPF/CNPJ DO FORNECEDOR INVALIDO");
    const QString solucao =
        QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES");
    // Only the first defect of a supplier is logged, checked in this order: empty document, empty
    // name, short document. The line is written in every case.
    while (ctx.next()) {
        const fb::Statement& r = ctx.row();
        const QString insmf = r.text(QStringLiteral("INSMF"));
        const QString nome = r.text(QStringLiteral("NOME"));
        const QString codif = r.text(QStringLiteral("CODIF"));
        // Supplier defects are filed under 42 in the log, not under this file's number.
        if (OnlyDigits(insmf).isEmpty())
            ctx.error(42, tipo, codif, invalidDocument, solucao);
        else if (nome.trimmed().isEmpty())
            ctx.error(42, tipo, codif, QStringLiteral("NOME DO FORNECEDOR INVALIDO"), solucao);
        else if (insmf.size() < 14) // the document is kept with its punctuation
            ctx.error(42, tipo, codif, invalidDocument, solucao);

        // 999.999.999-99 is a person, 99.999.999/9999-99 a company.
        const QString personType = insmf.size() == 14   ? QStringLiteral("1")
                                   : insmf.size() == 18 ? QStringLiteral("2")
                                                        : QStringLiteral("4");
        // A supplier whose document is blank after CleanText is sent under its CODIF instead.
        // Lengths other than 14 and 18 give person type 4.
        const QString document = CleanText(insmf).isEmpty() ? CleanText(codif) : insmf;
        ctx.line(kZeros + CodeField(document, 14) + memoField(nome, 80) + personType + kZeros);
    }
}

} // namespace files
