/*
 * Builds the journal entry number and the query of per-entry account movements that both the
 * financial journal (33) and the accounting entries file (34) read. It also writes file 34, one
 * line per row of that query: the account, a nature digit from the sign of the net amount, and the
 * amount without sign.
 */
#include "export/files/RevenueFiles.h"

#include "export/Encoding.h"
#include "export/ExportRun.h"

using namespace enc;

namespace files {

QString revenue::entryNumber(const FileContext& ctx, const QString& ie, const QString& imp) {
    // Two digits of month, two of IE and four of IMP: eight characters in all.
    return TextField(8, NumberField(ctx.period().mm, 2) + NumberField(ie, 2) + NumberField(imp, 4));
}

QString revenue::entryAccountsSql(const FileContext& ctx) {
    const QString& ini = ctx.period().sDtIni;
    const QString& fim = ctx.period().sDtFim;
    const QString entity = ctx.entityCondition(QStringLiteral(" AND B.EMPRESA = "));
    // Both halves use the same period, entity and charted-account filters. The cash half groups
    // only by IE and IMP, so all cash accounts of an entry net into one row. UNION, not UNION ALL,
    // also drops any rows that are exact duplicates.
    return QStringLiteral("SELECT DISTINCT A.IE, A.IMP, A.BALCO, COALESCE(A.EMPRESA,0) AS \"EMPRESA\", "
                          "SUM(A.CREDI-A.DEBIT) AS VALOR              FROM CONDIA A              INNER JOIN "
                          "CONPLA_QORA B ON B.BALCO = A.BALCO AND B.EMPRESA = A.EMPRESA              WHERE       "
                          "            A.DATAE >= ") +
           ini + QStringLiteral(" AND A.DATAE <= ") + fim + QStringLiteral(" ") +
           QStringLiteral("             AND NOT A.BALCO IS NULL ") + entity +
           QStringLiteral("             AND NOT A.BALCO LIKE '3111%' ") +
           QStringLiteral("             GROUP BY A.IE, A.IMP, A.BALCO, A.EMPRESA ") +
           QStringLiteral("HAVING CAST(SUM(A.CREDI-A.DEBIT) AS NUMERIC(14,2)) <> 0 ") + QStringLiteral(" UNION ") +
           QStringLiteral("SELECT DISTINCT A.IE, A.IMP,  CAST('000000' AS VARCHAR(6)), CAST(0 AS INTEGER), "
                          "SUM(A.CREDI-A.DEBIT) AS VALOR ") +
           QStringLiteral("             FROM CONDIA A ") +
           QStringLiteral("             INNER JOIN CONPLA_QORA B ON B.BALCO = A.BALCO AND B.EMPRESA = A.EMPRESA ") +
           QStringLiteral("             WHERE ") + QStringLiteral("                  A.DATAE >= ") + ini +
           QStringLiteral(" AND A.DATAE <= ") + fim + QStringLiteral(" ") +
           QStringLiteral("             AND NOT A.BALCO IS NULL ") + entity +
           QStringLiteral("             AND A.BALCO LIKE '3111%' ") + QStringLiteral("             GROUP BY A.IE, A.IMP ") +
           QStringLiteral("HAVING CAST(SUM(A.CREDI-A.DEBIT) AS NUMERIC(14,2)) <> 0");
}

void lancamentoContabil(FileContext& ctx) {
    if (!ctx.select(revenue::entryAccountsSql(ctx)))
        return;
    const QString zeros = QStringLiteral("000000");
    const QString cash = CodeField(revenue::cashAccount(), 15);
    while (ctx.next()) {
        const fb::Statement& r = ctx.row();
        const Decimal valor = r.toDecimal(QStringLiteral("VALOR"));
        // The query already drops nets that are zero at two decimals; this skips any row whose
        // value is exactly zero.
        if (valor.isZero())
            continue;
        // Net credit "2", net debit "1"; the amount goes without sign.
        const QString nature = valor.isNegative() ? QStringLiteral("1") : QStringLiteral("2");
        const QString balco = r.text(QStringLiteral("BALCO")).trimmed();
        // For example, BALCO "111101" with EMPRESA 3 gives "11110103", placed in a 15-character
        // field. The netted cash row takes the single cash code instead.
        const QString account =
            balco == u"000000"
                ? cash
                : CodeField(balco + revenue::entitySuffix(r.toInt64(QStringLiteral("EMPRESA"))), 15);
        ctx.line(zeros +
                 revenue::entryNumber(ctx, r.text(QStringLiteral("IE")), r.text(QStringLiteral("IMP"))) +
                 account + nature + Money(valor.abs()) + zeros);
    }
}

} // namespace files
