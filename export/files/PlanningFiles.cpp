/*
 * Writes the planning files: budget laws, budget units, programmes, actions, allocations and the
 * chart of accounts. Each is a function over a FileContext that runs one select, walks the rows
 * with next and row, and writes one fixed-width line per row with six zeros at each end. Defects
 * are logged with error under the file's number and do not stop the line from being written.
 * Outside January most queries keep only rows whose insertion date falls in the period, so the
 * first month sends whole registers and later months only the changes. planningWriter maps a file
 * number to its function.
 */
#include "export/files/PlanningFiles.h"

#include "export/files/Groups.h"

#include "db/Routines.h"
#include "export/Encoding.h"
#include "export/ExportRun.h"

#include <QSet>

using namespace enc;

namespace files {
namespace {

// Six zeros open and close every line written here; dotacao also places them inside its record,
// after the action code.
const QString kZeros = QStringLiteral("000000");

// Registers sent whole in January and as changes afterwards.
QString monthCondition(const FileContext& ctx, const QString& column) {
    // In January no filter is added, so the whole register goes out. In other months the range
    // includes both ends, and sDtIni and sDtFim are pasted into the SQL as they stand.
    if (ctx.january())
        return {};
    return QStringLiteral(" WHERE (") + column + QStringLiteral(" >= ") + ctx.period().sDtIni +
           QStringLiteral(" AND ") + column + QStringLiteral("<= ") + ctx.period().sDtFim + QStringLiteral(")");
}

// The exercise year from mexer, in a field four characters wide.
QString year(const FileContext& ctx) { return TextField(4, ctx.mexer()); }

// A law number read as an integer, then four digits and the exercise year.
QString lawField(const FileContext& ctx, const QString& lei) {
    // left(18) keeps at most 18 characters, so OnlyDigits yields at most 18 digits, which always
    // fit in a qint64. Reading them as an integer drops leading zeros: " 0042" gives 42. A law
    // with no digits gives 0.
    const qint64 number = OnlyDigits(lei.trimmed().left(18)).toLongLong();
    return TextField(8, NumberField(QString::number(number), 4) + ctx.mexer());
}

} // namespace

void orcamento(FileContext& ctx) {
    // With skipInitial set, the file is skipped before any query runs.
    if (ctx.input().skipInitial)
        return ctx.skip();
    // The two subqueries fetch the LDO law and its date beside the PPA ones, so a single row
    // carries both laws.
    if (!ctx.select(QStringLiteral(
            "SELECT P.LEI, P.DTAPROV AS DTVIGENCIA_PPA, (SELECT P.LEI FROM PPA_CADASTRO P WHERE P.TIPO_LANC = 'NV' "
            "AND P.MODULO = 'LDO')  AS LEI_LDO, (SELECT P.DTAPROV FROM PPA_CADASTRO P WHERE P.TIPO_LANC = 'NV' AND "
            "P.MODULO = 'LDO') AS DTVIGENCIA_LDO FROM PPA_CADASTRO P WHERE P.TIPO_LANC = 'NV' AND P.MODULO = "
            "'PPA'")))
        return;
    ctx.next(); // only the first row counts
    fb::Statement& r = ctx.row();
    const QDate ppa = r.toDate(QStringLiteral("DTVIGENCIA_PPA"));
    const QDate ldo = r.toDate(QStringLiteral("DTVIGENCIA_LDO"));
    const QString lei = r.text(QStringLiteral("LEI")).trimmed();
    const QString leiLdo = r.text(QStringLiteral("LEI_LDO")).trimmed();

    const QString tipo = QStringLiteral("PPA/LDO");
    const QString solPpa = QStringLiteral("INFORME NO MODULO PPA/LDO MENU PROGRAMAS DO PPA, LEI DO PPA");
    const QString solLdo = QStringLiteral("INFORME NO MODULO PPA/LDO MENU PROGRAMAS DA LDO, LEI DA LDO");
    // Each check logs its own error under file 1. The line below is still written with the date or
    // law as read.
    if (!IsValidDate(ppa))
        ctx.error(1, tipo, QString(), QStringLiteral("DATA DA APROVAÇÃO DO PPA INVALIDA"), solPpa);
    if (!IsValidDate(ldo))
        ctx.error(1, tipo, QString(), QStringLiteral("DATA DA APROVAÇÃO DA LDO INVALIDA"), solLdo);
    if (lei.isEmpty())
        ctx.error(1, tipo, QString(), QStringLiteral("NUMERO DA LEI ORCAMENTARIA INVALIDO"), solPpa);
    if (leiLdo.isEmpty())
        ctx.error(1, tipo, QString(), QStringLiteral("NUMERO DA LEI LDO INVALIDO"), solLdo);

    ctx.line(kZeros + year(ctx) + Date(ppa) + lawField(ctx, lei) + Date(ldo) + lawField(ctx, leiLdo) + kZeros);
}

void unidadeOrcamentaria(FileContext& ctx) {
    // SUBSTRING FROM 2 FOR 5 drops the first character of CODLO and keeps the next five. The inner
    // join sends only units that appear in DESORC, and DISTINCT gives each code and name once.
    if (!ctx.select(QStringLiteral("SELECT DISTINCT SUBSTRING(TABUNIDADE.CODLO FROM 2 FOR 5) AS CODLO, "
                                   "TABUNIDADE.NOME FROM TABUNIDADE INNER JOIN DESORC ON DESORC.CODLO = "
                                   "TABUNIDADE.CODLO ") +
                    monthCondition(ctx, QStringLiteral("TABUNIDADE.DT_INSERIR"))))
        return;
    // The unit's own row, looked up once per unit with the code bound.
    fb::Statement& unit = ctx.prepare(
        QStringLiteral("SELECT * FROM TABUNIDADE WHERE SUBSTRING(COALESCE(CODLO,'') FROM 2 FOR 5) LIKE ?"));
    const QString tipo = QStringLiteral("UNIDADE ORCAMENTARIA");
    // Only the first character of the act input is sent, in the one-character field near the end
    // of each line.
    const QString act = ctx.input().act.left(1);
    while (ctx.next()) {
        fb::Statement& r = ctx.row();
        const QString codlo = r.text(QStringLiteral("CODLO"));
        const QString nome = r.text(QStringLiteral("NOME"));
        // A blank code is only logged; the line is still written with it.
        if (codlo.trimmed().isEmpty()) {
            ctx.error(2, tipo, QString(), QStringLiteral("CODIGO DA UNIDADE ORCAMENTARIA INVALIDO"),
                      QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA"));
        } else {
            // The prepared lookup is rebound and reopened for each row and closed before the next
            // one. LIKE receives the bare code, with no wildcard added.
            unit.bind(0, codlo);
            unit.open();
            if (!unit.next()) {
                ctx.error(2, tipo, QString(),
                          QStringLiteral("CÓDIGO DA UNIDADE ORÇAMENTÁRIA INEXISTENTE NO EXERCÍCIO ATUAL"),
                          QStringLiteral("ALTERE OS EMPENHOS DE RESTOS A PAGAR INFORMANDO UMA UNIDADE EXISTENTE"));
            } else if (nome.trimmed().isEmpty()) {
                // PODER is read only when the table has that column; otherwise the label shows
                // empty parentheses.
                const QString poder = unit.columnIndex(QStringLiteral("PODER")) >= 0
                                          ? unit.text(QStringLiteral("PODER"))
                                          : QString();
                // The label gives the power and two pairs of the code. For codlo "02010" with
                // PODER "P", it is "(P) (20) (10)".
                const QString id = QStringLiteral("(") + poder + QStringLiteral(") (") + codlo.mid(1, 2) +
                                   QStringLiteral(") (") + codlo.mid(3, 2) + QStringLiteral(")");
                ctx.error(2, tipo, id, QStringLiteral("DENOMINACAO DA UNIDADE ORCAMENTARIA INVALIDO"),
                          QStringLiteral("INFORME OU CADASTRE-A NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA "
                                         "DA DESPESA"));
            }
            unit.close();
        }
        // Secretary, CPF and act come from the run's input, so every unit line carries the same
        // three values.
        ctx.line(kZeros + CodeField(codlo, 5) + Text(nome, 50) + Text(ctx.input().secretary, 60) +
                 CodeField(ctx.input().cpf, 11) + TextField(1, act) + kZeros);
    }
}

void programas(FileContext& ctx) {
    // The left join keeps programmes without PPA objectives. Their OBJETIVOS is empty and falls to
    // the default text below.
    if (!ctx.select(QStringLiteral("SELECT DISTINCT A.PROGRAMA, A.NOME, B.OBJETIVOS FROM TABPROGRAMA A LEFT JOIN "
                                   "PPATABPROGRAMAS B ON B.PROGRAMA = A.PROGRAMA ") +
                    monthCondition(ctx, QStringLiteral("A.DT_INSERIR"))))
        return;
    while (ctx.next()) {
        fb::Statement& r = ctx.row();
        const QString programa = r.text(QStringLiteral("PROGRAMA"));
        const QString nome = r.text(QStringLiteral("NOME"));
        QString objetivos = r.text(QStringLiteral("OBJETIVOS"));
        // A nameless programme is logged under file 3 and still written.
        if (nome.trimmed().isEmpty())
            ctx.error(3, QStringLiteral("PROGRAMAS"), programa.trimmed(),
                      QStringLiteral("DENOMINACAO DO PROGRAMA INVALIDO"),
                      QStringLiteral("INFORME NO MODULO PPA/LDO MENU CADASTRO, TABELA DE PROGRAMAS"));
        if (objetivos.trimmed().isEmpty())
            objetivos = QStringLiteral("NADA INFORMADO");
        // The name keeps its 70th character blank.
        ctx.line(kZeros + CodeField(programa, 4) + TextField(70, RemoveLineBreaks(CleanText(nome)).left(69)) +
                 TextField(150, RemoveLineBreaks(CleanText(objetivos)).left(150)) + kZeros);
    }
}

void acao(FileContext& ctx) {
    // TIPO is the first character of the action code. The inner join with DESORC sends only
    // actions used in the budget.
    if (!ctx.select(QStringLiteral("SELECT DISTINCT TABPROJATIV.PROJATIV, TABPROJATIV.NOME,  "
                                   "SUBSTRING(TABPROJATIV.PROJATIV FROM 1 FOR 1) AS TIPO  FROM TABPROJATIV  INNER "
                                   "JOIN DESORC ON DESORC.PROJATIV = TABPROJATIV.PROJATIV ") +
                    monthCondition(ctx, QStringLiteral("TABPROJATIV.DT_INSERIR"))))
        return;
    while (ctx.next()) {
        fb::Statement& r = ctx.row();
        const QString projativ = r.text(QStringLiteral("PROJATIV"));
        const QString nome = r.text(QStringLiteral("NOME"));
        const QString tipo = r.text(QStringLiteral("TIPO")).trimmed();
        if (nome.trimmed().isEmpty())
            ctx.error(4, QStringLiteral("ACAO"), projativ.trimmed(), QStringLiteral("DENOMINACAO DA ACAO INVALIDA"),
                      QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA, "
                                     "ATIVIDADE"));
        // Codes starting with 1 or 2 are marked 1, and any other start is marked 0: "2001" gives
        // "1", while "0003" gives "0".
        const QString kind = (tipo == u"1" || tipo == u"2") ? QStringLiteral("1") : QStringLiteral("0");
        ctx.line(kZeros + CodeField(projativ, 4) + Text(nome, 70) + kind + kZeros);
    }
}

void dotacao(FileContext& ctx) {
    // Only allocations with EXTRA = 'N' are sent, in every month. January adds no date range and
    // so sends the whole budget.
    const QString condition =
        ctx.january() ? QStringLiteral(" WHERE  D.EXTRA = 'N' ")
                      : QStringLiteral(" WHERE (D.DT_INSERIR >= ") + ctx.period().sDtIni +
                            QStringLiteral(" AND D.DT_INSERIR<= ") + ctx.period().sDtFim +
                            QStringLiteral(") AND D.EXTRA = 'N' ");
    // DOTAC is summed, with nulls as zero, per unit, function, subfunction, programme, action,
    // category, group, modality and element. This gives one line per classification even when
    // DESDIS holds it in several rows.
    if (!ctx.select(QStringLiteral("SELECT SUBSTRING(D.CODLO FROM 2 FOR 5) AS CODLO, D.FUNCAO, D.SUBFUNCAO, "
                                   "D.PROGRAMA, D.PROJATIV,        D.CATEGORIA, D.GRUPO, D.MODALIDADE, "
                                   "D.ELEMENTO,        SUM(COALESCE(D.DOTAC,0)) AS DOTAC       FROM DESDIS D ") +
                    condition + QStringLiteral(" GROUP BY ") +
                    QStringLiteral("       SUBSTRING(D.CODLO FROM 2 FOR 5), D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, "
                                   "D.PROJATIV, ") +
                    QStringLiteral("       D.CATEGORIA, D.GRUPO, D.MODALIDADE, D.ELEMENTO")))
        return;
    while (ctx.next()) {
        fb::Statement& r = ctx.row();
        // Category and group go out as one character each. The six zeros after the action code are
        // part of the record, not its end.
        ctx.line(kZeros + year(ctx) + CodeField(r.text(QStringLiteral("CODLO")), 5) +
                 CodeField(r.text(QStringLiteral("FUNCAO")), 2) + CodeField(r.text(QStringLiteral("SUBFUNCAO")), 3) +
                 CodeField(r.text(QStringLiteral("PROGRAMA")), 4) + CodeField(r.text(QStringLiteral("PROJATIV")), 4) +
                 kZeros + TextField(1, r.text(QStringLiteral("CATEGORIA")).left(1)) +
                 TextField(1, r.text(QStringLiteral("GRUPO")).left(1)) +
                 CodeField(r.text(QStringLiteral("MODALIDADE")), 2) + CodeField(r.text(QStringLiteral("ELEMENTO")), 2) +
                 Money(r.toDecimal(QStringLiteral("DOTAC"))) + kZeros);
    }
}

void elencoContaContabil(FileContext& ctx) {
    // Without the chart flag in the input, file 6 is skipped.
    if (!ctx.input().chart)
        return ctx.skip();
    // This range starts with AND because both CONPLA_QORA branches already have a WHERE. The
    // CONPLA branch gets no month filter.
    const QString month = ctx.january() ? QString()
                                        : QStringLiteral(" AND (CONPLA_QORA.DT_INSERIR >= ") + ctx.period().sDtIni +
                                              QStringLiteral(" AND CONPLA_QORA.DT_INSERIR<= ") +
                                              ctx.period().sDtFim + QStringLiteral(")");
    // The query has three branches. The first takes the CONPLA_QORA accounts with their entity and
    // a posting flag from characters 5 and 6 of BALCO. The second takes the same accounts again as
    // entity 0 with flag 00. The third takes the CONPLA accounts whose code ends in 00, as entity
    // 0. UNION drops only rows equal in every column, so one account and entity can still come
    // several times.
    const QString sql =
        QStringLiteral(
            "SELECT DISTINCT CONPLA_QORA.BALCO, CONPLA_QORA.TITCO, CONPLA_QORA.D_C,        "
            "CAST(SUBSTRING(COALESCE(CONPLA_QORA.BALCO,'') FROM 5 FOR 2) AS VARCHAR(2)) AS \"ESCRITURADA\",        "
            "CAST(SUBSTRING(COALESCE(CONPLA_QORA.BALCO,'') FROM 1 FOR 1) AS VARCHAR(1)) AS \"CONTABIL\",        "
            "CONPLA_FUNCAO.FUNCAO, CONPLA_FUNCAO.FUNCIONAMENTO, CAST(COALESCE(CONPLA_QORA.EMPRESA,'0') AS INTEGER) AS "
            "\"EMPRESA\"  FROM CONPLA_QORA        LEFT JOIN CONDIA ON CONDIA.BALCO = CONPLA_QORA.BALCO AND "
            "CONDIA.EMPRESA = CONPLA_QORA.EMPRESA        LEFT JOIN CONPLA_FUNCAO ON CONPLA_FUNCAO.BALCO = "
            "CONPLA_QORA.BALCO  WHERE NOT CONPLA_QORA.BALCO IS NULL  ") +
        month + QStringLiteral("UNION ") +
        QStringLiteral("SELECT DISTINCT CONPLA_QORA.BALCO, CONPLA_QORA.TITCO, CONPLA_QORA.D_C, ") +
        QStringLiteral("       CAST('00' AS VARCHAR(2)) AS ESCRITURADA, ") +
        QStringLiteral("       CAST(SUBSTRING(COALESCE(CONPLA_QORA.BALCO,'') FROM 1 FOR 1) AS VARCHAR(1)) AS "
                       "\"CONTABIL\", ") +
        QStringLiteral("       CONPLA_FUNCAO.FUNCAO, CONPLA_FUNCAO.FUNCIONAMENTO, CAST('0' AS INTEGER) AS \"EMPRESA\" ") +
        QStringLiteral(" FROM CONPLA_QORA ") +
        QStringLiteral("       LEFT JOIN CONDIA ON CONDIA.BALCO = CONPLA_QORA.BALCO AND CONDIA.EMPRESA = "
                       "CONPLA_QORA.EMPRESA ") +
        QStringLiteral("       LEFT JOIN CONPLA_FUNCAO ON CONPLA_FUNCAO.BALCO = CONPLA_QORA.BALCO ") +
        QStringLiteral(" WHERE NOT CONPLA_QORA.BALCO IS NULL ") + month + QStringLiteral("UNION ") +
        QStringLiteral("SELECT DISTINCT CONPLA.BALCO, CONPLA.TITCO, CONPLA.D_C, ") +
        QStringLiteral("       CAST(SUBSTRING(COALESCE(CONPLA.BALCO,'') FROM 5 FOR 2) AS VARCHAR(2)) AS "
                       "\"ESCRITURADA\", ") +
        QStringLiteral("       CAST(SUBSTRING(COALESCE(CONPLA.BALCO,'') FROM 1 FOR 1) AS VARCHAR(1)) AS "
                       "\"CONTABIL\", ") +
        QStringLiteral("       CONPLA_FUNCAO.FUNCAO, CONPLA_FUNCAO.FUNCIONAMENTO, CAST('0' AS INTEGER) AS \"EMPRESA\" ") +
        QStringLiteral("FROM  CONPLA ") + QStringLiteral("LEFT JOIN CONPLA_FUNCAO ON CONPLA_FUNCAO.BALCO = CONPLA.BALCO ") +
        QStringLiteral("WHERE CONPLA.BALCO LIKE '%00'");

    bool any = false;
    // longStep runs the select under the file's label, and any carries the select's result out of
    // the lambda.
    ctx.longStep(QStringLiteral("6. ELENCO CONTA CONTABIL"), [&] { any = ctx.select(sql); });
    if (!any)
        return;

    QSet<QString> seen; // account and entity already written
    const QString tipo = QStringLiteral("ELENCO CONTA CONTABIL");
    const QString sol = QStringLiteral("INFORME NO MODULO DIARIO/RAZAO MENU PLANO DE CONTAS");
    while (ctx.next()) {
        fb::Statement& r = ctx.row();
        const QString balco = r.text(QStringLiteral("BALCO")).trimmed();
        const qint64 empresa = r.toInt64(QStringLiteral("EMPRESA"));
        // The entity as two digits (3 gives "03"). It is appended to BALCO to form the account key
        // and the seen entry.
        const QString ee = QStringLiteral("%1").arg(empresa, 2, 10, QLatin1Char('0'));
        // Whichever row comes first for an account and entity is written; later rows for that pair
        // are dropped, even when their flag or function differs.
        if (seen.contains(balco + QLatin1Char('|') + ee))
            continue;
        seen.insert(balco + QLatin1Char('|') + ee);

        const QString titco = r.text(QStringLiteral("TITCO"));
        const QString dc = r.text(QStringLiteral("D_C")).trimmed();
        const QString escriturada = r.text(QStringLiteral("ESCRITURADA")).trimmed();
        const QString contabil = r.text(QStringLiteral("CONTABIL")).trimmed();
        QString funcionamento = r.text(QStringLiteral("FUNCIONAMENTO"));
        if (funcionamento.trimmed().isEmpty())
            funcionamento = QStringLiteral("NADA DEFINIDO");

        const QString key = balco + ee;
        // The parent is the code with its deepest non-zero level zeroed. The tests run from finest
        // to coarsest, so the last match wins. "12345678" gives "12340000"; "12340000" matches
        // only the 00 test and gives "12300000"; "12000000" passes the next two tests as well and
        // ends with "10000000". An entity account with no zero tail gets its own code plus "00".
        QString parent = empresa != 0 ? balco + QStringLiteral("00") : balco.left(4) + QStringLiteral("0000");
        QChar level = empresa != 0 ? u'6' : u'5';
        if (balco.mid(4, 2) == u"00") {
            parent = balco.left(3) + QStringLiteral("00000");
            level = u'4';
        }
        if (balco.mid(3, 3) == u"000") {
            parent = balco.left(2) + QStringLiteral("000000");
            level = u'3';
        }
        if (balco.mid(2, 4) == u"0000") {
            parent = balco.left(1) + QStringLiteral("0000000");
            level = u'2';
        }
        if (balco.mid(1, 5) == u"00000") {
            parent = QStringLiteral("00000000");
            level = u'1';
        }
        Q_UNUSED(level); // kept with the account in the original list; not part of the record
        // D gives 0, C gives 1, and any other or empty value gives 2.
        const QString nature = dc == u"D" ? QStringLiteral("0") : dc == u"C" ? QStringLiteral("1") : QStringLiteral("2");
        // Flag 00 marks an account without postings and is sent as N; any other flag is sent as S.
        const QString posting = escriturada == u"00" ? QStringLiteral("N") : QStringLiteral("S");
        const bool knownClass = contabil == u"1" || contabil == u"2" || contabil == u"3" || contabil == u"4";
        // Classes outside 1 to 4 are sent as 1.
        const QString klass = knownClass ? contabil : QStringLiteral("1");

        // A title shorter than five characters after CleanText is logged, and the line is still
        // written.
        if (CleanText(titco).size() < 5)
            ctx.error(6, tipo, balco, QStringLiteral("TITULO DA CONTA CONTABIL INVALIDO"), sol);
        if (dc.isEmpty())
            ctx.error(6, tipo, balco, QStringLiteral("NATUREZA DO SALDO INVALIDO"), sol);
        if (contabil.toInt() > 4)
            ctx.error(6, tipo, balco, QStringLiteral("NATUREZA DO SALDO INVALIDO"), sol);

        ctx.line(kZeros + year(ctx) + CodeField(key, 15) + Text(titco, 80) + CodeField(key, 9) +
                 Text(parent, 120) + nature + Text(funcionamento, 200) + posting + klass +
                 TextField(1, routines::TipoContabil(balco)) + kZeros);
    }
    // Once the rows are written, a fixed account line is appended in the same layout, with its
    // code, title and parent given literally. It is reached only when the select succeeded.
    ctx.line(kZeros + year(ctx) + QStringLiteral("000000031110199") + TextField(80, QStringLiteral("CAIXA SAGRES")) +
             QStringLiteral("031110199") + TextField(120, QStringLiteral("31110100")) + QStringLiteral("0") +
             TextField(200, QStringLiteral("CAIXA SAGRES")) + QStringLiteral("S") + QStringLiteral("3") +
             QStringLiteral("1") + kZeros);
}

// Numbers outside 1 to 6 give nullptr.
FileWriter planningWriter(int number) {
    switch (number) {
    case 1:
        return orcamento;
    case 2:
        return unidadeOrcamentaria;
    case 3:
        return programas;
    case 4:
        return acao;
    case 5:
        return dotacao;
    case 6:
        return elencoContaContabil;
    default:
        return nullptr;
    }
}

} // namespace files
