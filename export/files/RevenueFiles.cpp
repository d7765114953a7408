/*
 * Writes the budget revenue file (21), the extra-budget revenue and expense files (22, 23) and the
 * transfer files (24, 25). It also formats the entity suffix and maps file numbers to writers
 * through revenueWriter, which returns nullptr for numbers it does not handle. Each writer runs
 * one select through the FileContext and writes one fixed-width line per row, framed by six zeros.
 * The transfer-account prefixes supplied by the context split the extra-budget rows between files
 * 22/23 and the transfer files 24/25.
 */
#include "export/files/RevenueFiles.h"

#include "export/files/Groups.h"

#include "export/Encoding.h"
#include "export/ExportRun.h"

using namespace enc;

namespace files {
namespace {

const QString kZeros = QStringLiteral("000000");

// The account followed by the two-digit entity suffix, in a 15-character field. For example,
// "4121" with EMPRESA 1 gives "412101".
QString accountWithEntity(const fb::Statement& r) {
    return CodeField(r.text(QStringLiteral("BALCO")) + revenue::entitySuffix(r.toInt64(QStringLiteral("EMPRESA"))), 15);
}

// "1" for money in (or out) of the month, "2" for a net reversal or nothing.
QString movementKind(const Decimal& amount) {
    // Only a strictly positive amount gives "1". For example, 10.00 gives "1", while 0 and -10.00
    // both give "2".
    return Decimal{} < amount ? QStringLiteral("1") : QStringLiteral("2");
}

// The transfer accounts with the chamber: left out of the extra-budget
// files, reported only as transfers. The parameter is pasted quote-doubled.
QString transferClause(const FileContext& ctx, const QString& prefix, bool include) {
    // With include, only accounts starting with the prefix are kept; without it, they are
    // excluded. A prefix P becomes LIKE 'P%'.
    return (include ? QStringLiteral(" AND (B.BALCO LIKE ") : QStringLiteral(" AND (B.BALCO NOT LIKE ")) +
           ctx.literal(prefix + QLatin1Char('%')) + QStringLiteral(") ");
}

// Lines of the extra-budget files 22 and 23.
void extraLines(FileContext& ctx, const QString& amountColumn) {
    while (ctx.next()) {
        const fb::Statement& r = ctx.row();
        const Decimal amount = r.toDecimal(amountColumn);
        ctx.line(kZeros + accountWithEntity(r) + movementKind(amount) + Money(amount) + ctx.period().mmyyyy +
                 kZeros);
    }
}

} // namespace

QString revenue::entitySuffix(qint64 empresa) {
    // Values from 0 to 99 are written as two digits directly, so 7 gives "07". Any other value
    // goes through arg with a minimum width of 2, so 123 gives "123".
    if (empresa >= 0 && empresa < 100) // nearly always: a per-line call of the journal files
    {
        const QChar digits[2] = {QChar(char16_t(u'0' + empresa / 10)), QChar(char16_t(u'0' + empresa % 10))};
        return QString(digits, 2);
    }
    return QStringLiteral("%1").arg(empresa, 2, 10, QLatin1Char('0'));
}

// Budget revenue only (EXTRA = 'N'), with the monthly amounts summed per first 10 characters of
// the revenue level code. Rows whose month amount is zero are left out.
void receitaOrcamentaria(FileContext& ctx) {
    if (!ctx.select(QStringLiteral("SELECT SUBSTRING(A.N6 FROM 1 FOR 10) AS CODRE, SUM(A.MES) AS VAREC  FROM "
                                   "RECEITA_NIVEL(") +
                    ctx.period().sDtIni + QStringLiteral(",") + ctx.period().sDtFim + QStringLiteral(") A ") +
                    QStringLiteral(" INNER JOIN RECDIS R ON R.FICHA = A.FICHA ") + QStringLiteral(" WHERE ") +
                    QStringLiteral(" R.EXTRA = 'N' ") + QStringLiteral(" AND A.MES <> 0 ") +
                    ctx.entityCondition(QStringLiteral(" AND R.EMPRESA = ")) +
                    QStringLiteral(" GROUP BY  SUBSTRING(A.N6 FROM 1 FOR 10) ")))
        return;
    while (ctx.next()) {
        const fb::Statement& r = ctx.row();
        // Only the digits of the code are kept before it goes into the 9-character field.
        const QString code = OnlyDigits(r.text(QStringLiteral("CODRE")));
        const Decimal amount = r.toDecimal(QStringLiteral("VAREC"));
        // Revenue deductions (codes of class 9) have a kind of their own.
        const QString kind = code.startsWith(QLatin1Char('9')) ? QStringLiteral("3") : movementKind(amount);
        ctx.line(kZeros + TextField(9, code) + kind + Money(amount) + ctx.period().mmyyyy + kZeros);
    }
}

// Extra-budget receipts of the period (EXTRA = 'S') summed per account and entity, excluding the
// accounts of the receipt transfer prefix.
void receitaExtra(FileContext& ctx) {
    if (!ctx.select(QStringLiteral("SELECT B.BALCO, B.EMPRESA, SUM(A.VAREC) AS VAREC  FROM RECEIT A  INNER JOIN "
                                   "RECDIS B ON B.FICHA = A.FICHA  WHERE B.EXTRA = 'S'  AND (A.DTLAN >= ") +
                    ctx.period().sDtIni + QStringLiteral(" AND A.DTLAN <= ") + ctx.period().sDtFim +
                    QStringLiteral(") ") + ctx.entityCondition(QStringLiteral(" AND B.EMPRESA = ")) +
                    transferClause(ctx, ctx.camRecExtra(), false) + QStringLiteral(" GROUP BY B.BALCO, B.EMPRESA")))
        return;
    extraLines(ctx, QStringLiteral("VAREC"));
}

// Extra-budget payments of the period summed per account and entity, excluding the accounts of the
// expense transfer prefix.
void despesaExtra(FileContext& ctx) {
    if (!ctx.select(QStringLiteral("SELECT B.BALCO, B.EMPRESA, SUM(A.VAPAG) AS VAPAG  FROM VIEWVAPAG A  INNER JOIN "
                                   "DESDIS B ON B.FICHA = A.FICHA  WHERE B.EXTRA = 'S'  AND (A.DTPAG >= ") +
                    ctx.period().sDtIni + QStringLiteral(" AND A.DTPAG <= ") + ctx.period().sDtFim +
                    QStringLiteral(") ") + ctx.entityCondition(QStringLiteral(" AND   B.EMPRESA = ")) +
                    transferClause(ctx, ctx.camDepExtra(), false) + QStringLiteral(" GROUP BY B.BALCO, B.EMPRESA")))
        return;
    extraLines(ctx, QStringLiteral("VAPAG"));
}

// The transfer files keep to the chosen entity like every other movement file:
// otherwise an entity exported on its own would report the transfers of the
// others, and a municipality exporting entity by entity would send each
// transfer once per entity.
void transfRecebida(FileContext& ctx) {
    // Receipts on the transfer accounts are summed per first four characters of the account,
    // counting positive amounts only.
    if (!ctx.select(QStringLiteral("SELECT SUBSTRING(B.BALCO FROM 1 FOR 4) AS BALCO, SUM(A.VAREC) AS VAREC        "
                                   "FROM RECEIT A        INNER JOIN RECDIS B ON B.FICHA = A.FICHA        INNER JOIN "
                                   "TABEMPRESA C ON C.EMPRESA = B.EMPRESA        WHERE        (A.DTLAN >= ") +
                    ctx.period().sDtIni + QStringLiteral(" AND A.DTLAN <= ") + ctx.period().sDtFim +
                    QStringLiteral(") ") + transferClause(ctx, ctx.camRecExtra(), true) +
                    ctx.entityCondition(QStringLiteral(" AND B.EMPRESA = ")) +
                    QStringLiteral("       AND A.VAREC > 0 ") +
                    QStringLiteral("       GROUP BY SUBSTRING(B.BALCO FROM 1 FOR 4)")))
        return;
    // Computed once. When no code is configured, the field is built from the empty code.
    const QString ente = CodeField(ctx.enteTrans(), 6);
    while (ctx.next()) {
        const fb::Statement& r = ctx.row();
        // The error is logged once per row when the code is missing, and the row's line is still
        // written.
        if (ctx.enteTrans().isEmpty())
            ctx.error(22, QStringLiteral("TRANSF. RECEBIDA"), QString(),
                      QStringLiteral("NENHUM CÓDIGO INFORMADO PARA ENTRE TRANSFERIDOR"),
                      QStringLiteral("INFORME NO MODULO ATUAL MENU RELACIONAMENTO DAS TABELAS, CODIGO DO ENTE "
                                     "TRANSFERIDOR"));
        // For example, "3236" gives "7", and any other four-character prefix gives "1".
        const QString kind = r.text(QStringLiteral("BALCO")).left(4) == u"3236" ? QStringLiteral("7")
                                                                                  : QStringLiteral("1");
        ctx.line(kZeros + ente + kind + Money(r.toDecimal(QStringLiteral("VAREC"))) + kZeros);
    }
}

void transfConcedida(FileContext& ctx) {
    if (!ctx.select(QStringLiteral("SELECT B.BALCO, SUM(A.VAPAG) AS VAPAG        FROM VIEWVAPAG A        INNER "
                                   "JOIN DESDIS B ON B.FICHA = A.FICHA        WHERE B.EXTRA = 'S'        AND "
                                   "(A.DTPAG >= ") +
                    ctx.period().sDtIni + QStringLiteral(" AND A.DTPAG <= ") + ctx.period().sDtFim +
                    QStringLiteral(") ") + transferClause(ctx, ctx.camDepExtra(), true) +
                    ctx.entityCondition(QStringLiteral(" AND B.EMPRESA = ")) +
                    QStringLiteral("       GROUP BY B.BALCO")))
        return;
    const QString ente = CodeField(ctx.enteTrans(), 6);
    while (ctx.next()) {
        const fb::Statement& r = ctx.row();
        // The whole account is compared, not its first four characters, so only an account that is
        // exactly "3236" gives "7".
        const QString kind = r.text(QStringLiteral("BALCO")) == u"3236" ? QStringLiteral("7") : QStringLiteral("1");
        ctx.line(kZeros + ente + kind + Money(r.toDecimal(QStringLiteral("VAPAG"))) + kZeros);
    }
}

FileWriter revenueWriter(int number) {
    switch (number) {
    case 21:
        return receitaOrcamentaria;
    case 22:
        return receitaExtra;
    case 23:
        return despesaExtra;
    case 24:
        return transfRecebida;
    case 25:
        return transfConcedida;
    case 30:
        return conciliacaoBancaria;
    case 31:
        return saldoInicial;
    case 32:
        return saldoMensal;
    case 33:
        return diarioFinanceiro;
    case 34:
        return lancamentoContabil;
    default:
        return nullptr;
    }
}

} // namespace files
