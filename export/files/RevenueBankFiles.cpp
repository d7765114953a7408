/*
 * Writes the bank reconciliation (30), initial balance (31), monthly balance (32) and financial
 * journal (33) files. Each writer runs one select through the FileContext, walks its rows with
 * next() and row(), and appends fixed-width records with ctx.line, each framed by six zeros on
 * both sides. Accounts whose accounting code starts with 3111 are cash. They are kept out of the
 * per-account lines and reported together: under an all-zero bank account in files 31 and 32, and
 * under the single cash code in the journal. File 33 first reads every entry's accounts into a
 * JournalGroups, then looks each entry up while writing.
 */
#include "export/files/RevenueFiles.h"

#include "export/Encoding.h"
#include "export/ExportRun.h"

#include "export/files/JournalGroups.h"

#include <QList>

using namespace enc;

namespace files {
namespace {

const QString kZeros = QStringLiteral("000000");
// Cash accounts go to the court together, under this bank account number.
const QString kCashBankAccount = QStringLiteral("000000000000");

// Record shared by files 31 and 32: six zeros, the 12-character account, the amount and six zeros.
QString balanceLine(const QString& conta, const Decimal& amount) {
    return kZeros + CodeField(conta, 12) + Money(amount) + kZeros;
}

// Reconciliation group of the suite to item type of the court.
QString itemType(qint64 grupo) {
    // Groups above 4 give a blank. The query of file 30 reads only groups below 5, so the blank
    // never reaches that file.
    switch (grupo) {
    case 0:
        return QStringLiteral("1");
    case 1:
        return QStringLiteral("2");
    case 2:
        return QStringLiteral("5");
    case 3:
        return QStringLiteral("3");
    case 4:
        return QStringLiteral("4");
    default:
        return QStringLiteral(" ");
    }
}


} // namespace

// Items of the CONCILIA procedure as of the period's end, restricted to launch dates inside the
// period, to groups 0 to 4 and to non-cash accounts.
void conciliacaoBancaria(FileContext& ctx) {
    const Period& p = ctx.period();
    if (!ctx.select(QStringLiteral("SELECT A.CONTA, A.GRUPO, A.NOME, A.DTLAN, A.CHEQN, (A.CREDI+A.DEBIT) AS VALOR, "
                                   "A.SALDO, B.BALCO  FROM CONCILIA(") +
                    p.sDtFim + QStringLiteral(") A ") + QStringLiteral(" INNER JOIN DESCON B ON B.CONTA = A.CONTA ") +
                    QStringLiteral(" WHERE GRUPO < 5 ") + QStringLiteral(" AND B.BALCO NOT LIKE '3111%' ") +
                    QStringLiteral(" AND (A.DTLAN >= ") + p.sDtIni + QStringLiteral(" AND A.DTLAN <= ") + p.sDtFim +
                    QStringLiteral(") ") + ctx.entityCondition(QStringLiteral(" AND B.EMPRESA = "))))
        return;
    // Fallback date for an item whose launch date is not valid: the period's end date as an
    // 8-character number.
    const QString lastDay = TextField(8, NumberField(p.sDtFim, 8));
    // Built once, before the loop, and written unchanged in every record.
    const QString noCheque = CodeField(QStringLiteral("0"), 11);
    // Every item read takes a number, written or not, so the numbers of a
    // file can have gaps.
    qint64 seq = 0;
    while (ctx.next()) {
        ++seq;
        const fb::Statement& r = ctx.row();
        const QDate dtlan = r.toDate(QStringLiteral("DTLAN"));
        const QString date = IsValidDate(dtlan) ? Date(dtlan) : lastDay;
        const qint64 grupo = r.toInt64(QStringLiteral("GRUPO"));
        // The statement balance (group 0) is in SALDO, the items' amounts in
        // credit plus debit.
        const Decimal amount = r.toDecimal(grupo == 0 ? QStringLiteral("SALDO") : QStringLiteral("VALOR"));
        // An amount that is zero at two decimals writes no record, but its sequence number has
        // already been spent.
        if (amount.rescaled(2).isZero())
            continue;
        QString nome = CleanText(r.text(QStringLiteral("NOME")));
        // A description that is empty after cleaning gets a placeholder, so the 150-character text
        // field is never blank.
        if (nome.isEmpty())
            nome = QStringLiteral("SEM DESCRICAO");
        ctx.line(kZeros + CodeField(r.text(QStringLiteral("CONTA")), 12) + IntegerField(seq, 8) + itemType(grupo) +
                 TextField(150, nome) + date + CodeField(r.text(QStringLiteral("CHEQN")), 6) + noCheque +
                 Money(amount) + kZeros);
    }
}

// The first half of the union sums the initial balance per non-cash account. The second half sums
// every cash account into one row under the all-zero account. Both count rows dated up to the
// period's end.
void saldoInicial(FileContext& ctx) {
    // A run that asks to skip the initial balances marks this file skipped and reads nothing.
    if (ctx.input().skipInitial)
        return ctx.skip();
    const QString& fim = ctx.period().sDtFim;
    const QString entity = ctx.entityCondition(QStringLiteral("     AND A.EMPRESA = "));
    if (!ctx.select(QStringLiteral("SELECT A.CONTA, SUM(A.SALDOINICIAL) AS SALDOINICIAL FROM DESCON A      WHERE    "
                                   "      A.DTLAN <= ") +
                    fim + QStringLiteral("     AND A.BALCO NOT LIKE '3111%' ") + entity +
                    QStringLiteral("     GROUP BY A.CONTA ") + QStringLiteral("UNION ALL ") +
                    QStringLiteral("SELECT CAST('000000000000' AS VARCHAR(12)), SUM(A.SALDOINICIAL) AS SALDOINICIAL "
                                   "FROM DESCON A ") +
                    QStringLiteral("     WHERE ") + QStringLiteral("         A.DTLAN <= ") + fim +
                    QStringLiteral("     AND A.BALCO LIKE '3111%' ") + entity))
        return;
    while (ctx.next()) {
        const fb::Statement& r = ctx.row();
        // The cash half always answers, with no sum when there is no cash account.
        if (r.isNull(QStringLiteral("SALDOINICIAL")))
            continue;
        ctx.line(balanceLine(r.text(QStringLiteral("CONTA")), r.toDecimal(QStringLiteral("SALDOINICIAL"))));
    }
}

void saldoMensal(FileContext& ctx) {
    const QString entity = ctx.entityCondition(QStringLiteral(" AND A.EMPRESA = "));
    if (!ctx.select(QStringLiteral("SELECT DISTINCT A.CONTA, A.BALCO FROM DESCON A    WHERE    A.BALCO NOT LIKE "
                                   "'3111%' ") +
                    entity))
        return;
    // The balance of one account at the end of the month.
    fb::Statement& balance = ctx.prepare(QStringLiteral("SELECT (SUM(B.CREDI)-SUM(B.DEBIT)) AS VALOR FROM ORDCAI B  "
                                                        "WHERE B.DTLAN <= ") +
                                         ctx.period().sDtFim + QStringLiteral(" AND B.CONTA = ?"));
    // Reuses the one prepared statement: each call binds, opens, reads one row and closes, so that
    // the next call can reopen it. A missing row or a null sum leaves the default-constructed
    // Decimal.
    const auto balanceOf = [&balance](const QString& conta) {
        balance.bind(0, conta);
        balance.open();
        Decimal valor;
        if (balance.next() && !balance.isNull(0))
            valor = balance.toDecimal(0);
        balance.close();
        return valor;
    };

    while (ctx.next()) {
        const QString conta = ctx.row().text(QStringLiteral("CONTA"));
        ctx.line(balanceLine(conta, balanceOf(conta)));
    }

    // Cash accounts are queried separately and their month-end balances summed into a single line.
    auto cash = ctx.query(QStringLiteral("SELECT DISTINCT A.CONTA, A.BALCO FROM DESCON A    WHERE    A.BALCO LIKE "
                                         "'3111%' ") +
                          entity);
    bool any = false;
    Decimal total;
    while (cash->next()) {
        any = true;
        total += balanceOf(cash->text(QStringLiteral("CONTA")));
    }
    // The cash line is written only when the entity has at least one cash account, even when their
    // total is zero.
    if (any)
        ctx.line(balanceLine(kCashBankAccount, total));
}

// One line per journal entry (IE, IMP) of the period. TIPO comes from IE: below 4 gives '1', 35 or
// 36 gives '3', and any other value gives '2'. For example, IE 2 gives '1', IE 10 gives '2' and IE
// 37 gives '2'.
void diarioFinanceiro(FileContext& ctx) {
    const Period& p = ctx.period();
    const QString entity = ctx.entityCondition(QStringLiteral(" AND B.EMPRESA = "));
    if (!ctx.select(QStringLiteral("SELECT DISTINCT A.IE, A.IMP,  CASE    WHEN (A.IE < 4) THEN '1'    WHEN (((A.IE "
                                   "> 3) AND (A.IE < 35)) OR (A.IE > 36)) THEN '2'    WHEN ((A.IE = 35) OR (A.IE = "
                                   "36)) THEN '3'    ELSE '0'  END AS \"TIPO\"        FROM CONDIA A        INNER "
                                   "JOIN CONPLA_QORA B ON B.BALCO = A.BALCO AND B.EMPRESA = A.EMPRESA        WHERE  "
                                   "      A.DATAE >= ") +
                    p.sDtIni + QStringLiteral(" AND A.DATAE <= ") + p.sDtFim + QStringLiteral(" ") +
                    QStringLiteral("       AND NOT A.BALCO IS NULL ") + entity + QStringLiteral("GROUP BY 1, 2")))
        return;

    // The 8-character prefix leaves 142 of the 150-character text field for account codes, and
    // that is the width given to JournalGroups.
    static const QString kPrefix = QStringLiteral("CONTAS: ");
    // A null IE or IMP becomes JournalGroups::kNull, so entries with null parts still get the same
    // key in both queries.
    const auto keyOf = [](const fb::Statement& st, int ie, int imp) {
        return JournalGroups::Key{st.isNull(ie) ? JournalGroups::kNull : st.toInt64(ie),
                                  st.isNull(imp) ? JournalGroups::kNull : st.toInt64(imp)};
    };

    // The accounts each entry moves in the month, read once: per entry, in the
    // order of the statement, the account codes as the court knows them.
    JournalGroups accounts(150 - kPrefix.size());
    {
        auto list = ctx.query(revenue::entryAccountsSql(ctx));
        const int ie = list->column(QStringLiteral("IE"));
        const int imp = list->column(QStringLiteral("IMP"));
        const int balcoColumn = list->column(QStringLiteral("BALCO"));
        const int empresa = list->column(QStringLiteral("EMPRESA"));
        while (list->next()) {
            const QString balco = list->text(balcoColumn).trimmed();
            // The netted cash row (BALCO "000000") is given the single cash code. Any other
            // account gets its entity suffix and becomes an 8-character number.
            accounts.add(keyOf(*list, ie, imp),
                         balco == u"000000" ? revenue::cashAccount()
                                            : NumberField(balco + revenue::entitySuffix(list->toInt64(empresa)), 8));
        }
        // All accounts are added and finish is called before the main loop looks up any entry.
        accounts.finish();
    }

    const QString date = Date(p.last);
    // A reference to the context's current row, valid after each next(). Column indexes are looked
    // up once, before the loop.
    const fb::Statement& r = ctx.row();
    const int ie = r.column(QStringLiteral("IE"));
    const int imp = r.column(QStringLiteral("IMP"));
    const int tipo = r.column(QStringLiteral("TIPO"));
    QString list;
    while (ctx.next()) {
        // An entry whose accounts all net to zero has no line. Only the
        // entry's own accounts: the entry number alone is shared by entries
        // of different kinds.
        const std::optional<QStringView> codes = accounts.find(keyOf(r, ie, imp));
        if (!codes)
            continue;
        list = kPrefix;
        list += *codes;
        // Record: zeros, the 8-character entry number, the period's last day, "1", the
        // one-character TIPO, the account list and zeros.
        ctx.line(kZeros + revenue::entryNumber(ctx, r.text(ie), r.text(imp)) + date + QStringLiteral("1") +
                 TextField(1, r.text(tipo)) + TextField(150, list) + kZeros);
    }
}

} // namespace files
