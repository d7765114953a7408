// Files 7-14: bank accounts and their funding sources, the relationships of
// revenue and extra-budget codes with the audit court's codes, the revenue
// forecast, the budget changes and the decrees.

#include "export/files/Groups.h"

#include "db/Messages.h"
#include "db/Settings.h"
#include "export/DataPacket.h"
#include "export/Encoding.h"
#include "export/ExportRun.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <optional>

using namespace enc;

namespace files {
namespace {

// Each line written by files 7 to 14 begins and ends with these six zeros.
const QString kZeros = QStringLiteral("000000");

// The exercise year as a four-character field, taken as text from ctx.mexer().
QString year(const FileContext& ctx) {
    return TextField(4, ctx.mexer());
}

// Accounting codes carry the entity as a suffix of at least two digits.
QString entitySuffix(const fb::Statement& r) {
    // EMPRESA is zero-filled to at least two digits: 3 gives "03", 12 stays "12" and 123 stays
    // "123". The result is appended to BALCO or CONTAB before the field is formed.
    return QStringLiteral("%1").arg(r.toInt64(QStringLiteral("EMPRESA")), 2, 10, QLatin1Char('0'));
}

// Decree and law numbers: four digits at least (a longer number is not cut, so
// it pushes the year out of the field), then the exercise year.
QString numberAndYear(const FileContext& ctx, const QString& number) {
    // The number is widened to four digits before the year is appended, and the whole goes into an
    // eight-character field. Decree 12 in 2010 therefore gives its four-digit form followed by
    // 2010.
    return TextField(8, NumberField(number, 4) + ctx.mexer());
}

// Codes without their court relationship make the whole submission unusable:
// the run stops so the user relates them first.
void relationshipPrecheck(FileContext& ctx, const QString& sql, const QString& message) {
    // COUNT(*) always yields one row, so only its TOT is read. A zero lets the run go on with no
    // message.
    const auto q = ctx.query(sql);
    if (q->next() && q->toInt64(QStringLiteral("TOT")) > 0) {
        showMessage(QStringLiteral("ATENÇÃO"), message, MessageIcon::Information);
        ctx.stopRun();
    }
}

// The message uses lone CR characters as line breaks. subject names the kind of code and menuItem
// names the relationship screen, so each file's precheck sends the user to its own screen.
QString precheckMessage(const QString& subject, const QString& menuItem) {
    return QStringLiteral("Existem Registro Sem Relacionamento de ") + subject +
           QStringLiteral(" \r\rCaso tenha Efetuado o Relacionamento Anteriormente basta acessar o Menu "
                          ">>\rRelacionamento das Tabelas >>\r        ") +
           menuItem +
           QStringLiteral(
               "\rentão Será Exibido a Mensagem: \r        Informações Salvas Com Sucesso!\r\rCaso não "
               "tenha Relacionado Ainda Será Necessário Relacionar...");
}

// The code list's file in the code-list folder; lists copied from other
// systems may differ in letter case. Empty when there is none.
QString codeListPath(const QString& fileName) {
    // If resolving the folder throws settings::PathError, loadCodeList catches it and logs it
    // against the file.
    const QString folder = settings::ResolvePath(QStringLiteral("TD"));
    // Folder and name are joined with nothing between them, so this exact check only hits when the
    // resolved folder ends with a separator. The scan below joins through QDir::filePath instead.
    const QString exact = folder + fileName;
    if (QFileInfo::exists(exact))
        return exact;
    const QDir dir(folder);
    if (!dir.exists())
        return {};
    // Only reached when the exact name is absent. The first case-insensitive match in listing
    // order wins.
    for (const QString& name : dir.entryList(QDir::Files))
        if (name.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    return {};
}

// The codes of a SAGRES code list, or nothing when the list is not installed
// (the relationships then go unchecked). A list that is there but cannot be
// used (not a data packet, no CODIGO field, cut short, no codes) must not pass
// for a missing one: it is logged against the file, and the codes go
// unchecked for this run.
std::optional<QSet<QString>> loadCodeList(FileContext& ctx, const QString& fileName, int seq,
                                          const QString& tipo) {
    // Both handlers fall through to the final nullopt, so a broken list and a missing one skip the
    // checks alike. Only a broken list leaves an error entry that names fileName.
    try {
        const QString path = codeListPath(fileName);
        // When no list is installed the function returns without any error entry.
        if (path.isEmpty())
            return std::nullopt;
        const DataPacket packet = DataPacket::load(path);
        const QString shown = QDir::toNativeSeparators(path);
        const int field = packet.fieldIndex(QStringLiteral("CODIGO"));
        // A packet without CODIGO is raised as the same DataPacketError the loader uses, so one
        // handler logs every unusable list.
        if (field < 0)
            throw DataPacketError(QStringLiteral("Arquivo XML inválido: ") + shown +
                                  QStringLiteral(" (não tem o campo CODIGO)"));
        QSet<QString> codes;
        for (int r = 0; r < packet.rowCount(); ++r) {
            // Fixed-length codes come padded with blanks.
            const QString code = packet.value(r, field).trimmed();
            // Callers look each court code up in its OnlyDigits form, so list entries must be in
            // that same form after trimming to match.
            if (!code.isEmpty())
                codes.insert(code);
        }
        // A list whose rows are all blank counts as broken, not as missing.
        if (codes.isEmpty())
            throw DataPacketError(QStringLiteral("Arquivo XML inválido: ") + shown +
                                  QStringLiteral(" (nenhum código na lista)"));
        return codes;
    } catch (const DataPacketError& e) {
        // The entry is keyed by seq, tipo and the list's file name, and tells the user to
        // reinstall the auxiliary files.
        ctx.error(
            seq, tipo, fileName,
            QStringLiteral("ARQUIVO DE CODIGOS DO SAGRES INVALIDO, CODIGOS RELACIONADOS NAO CONFERIDOS"),
            e.message() + QStringLiteral(" - SUBSTITUA O ARQUIVO: FACA O DOWNLOAD DO MODULO ARQUIVOS "
                                         "AUXILIARES (TABDEF) E INSTALE A ATUALIZACAO"));
    } catch (const settings::PathError& e) {
        // For a path error the hint points to the auxiliary-files folder setting in QORA.INI
        // instead.
        ctx.error(
            seq, tipo, fileName,
            QStringLiteral("ARQUIVO DE CODIGOS DO SAGRES INVALIDO, CODIGOS RELACIONADOS NAO CONFERIDOS"),
            e.message() +
                QStringLiteral(" - VERIFIQUE A PASTA DOS ARQUIVOS AUXILIARES (TABDEF) NO QORA.INI"));
    }
    return std::nullopt;
}

// Bank registers go whole in January, as the accounts inserted in the month
// afterwards; cash accounts (3111...) are never sent.
QString bankPeriodClause(const FileContext& ctx) {
    // In January every non-cash account is sent. sDtIni and sDtFim are already quoted literals, so
    // they go straight into the SQL text.
    if (ctx.january())
        return QStringLiteral(" WHERE DESCON.BALCO NOT LIKE '3111%' ");
    // In other months only accounts whose DT_INSERIR falls in the month are sent, both ends
    // inclusive, e.g. '01.03.2010' to '31.03.2010'.
    return QStringLiteral(" WHERE DESCON.BALCO NOT LIKE '3111%'  AND (DESCON.DT_INSERIR >= ") +
           ctx.period().sDtIni + QStringLiteral(" AND DESCON.DT_INSERIR<= ") + ctx.period().sDtFim +
           QStringLiteral(")");
}

// File 7 writes one line per bank account. Every check only logs an error, so an account with
// defects is still written.
void cadastroContas(FileContext& ctx) {
    // When the select fails, the writer returns without writing anything.
    if (!ctx.select(
            QStringLiteral("SELECT  DESCON.CONTA, DESCON.BANCO, DESCON.AGENCIA, DESCON.RECUR, DESCON.BALCO, "
                           "DESCON.EMPRESA, DESCON.CONTAC, DESCON.DATA_ENCERRA  FROM DESCON ") +
            bankPeriodClause(ctx) + ctx.entityCondition(QStringLiteral(" AND DESCON.EMPRESA = "))))
        return;
    const QString tipo = QStringLiteral("CADASTRO DE CONTA BANCARIA");
    const QString sol = QStringLiteral("INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO");
    const QDate firstDay = ctx.period().first;
    while (ctx.next()) {
        fb::Statement& r = ctx.row();
        const QString conta = r.text(QStringLiteral("CONTA"));
        const QString banco = r.text(QStringLiteral("BANCO"));
        const QString agencia = r.text(QStringLiteral("AGENCIA"));
        const QString recur = r.text(QStringLiteral("RECUR"));
        const QString balco = r.text(QStringLiteral("BALCO"));
        const QDate encerra = r.toDate(QStringLiteral("DATA_ENCERRA"));

        // A bank number without any digit is not checked; it goes out as 000.
        const QString bankDigits = OnlyDigits(banco);
        // A bank number whose digits are all zeros, such as "000" or "0-0", is logged unless the
        // ledger account starts with 3111.
        if (!bankDigits.isEmpty() && bankDigits.toULongLong() == 0 && balco.left(4) != u"3111")
            ctx.error(7, tipo, conta, QStringLiteral("NUMERO DO BANCO INVALIDO"), sol);
        if (conta.size() < 5)
            ctx.error(7, tipo, conta, QStringLiteral("CÓDIGO DA CONTA INVALIDO"), sol);
        if (agencia.trimmed().isEmpty())
            ctx.error(7, tipo, conta, QStringLiteral("NUMERO DA AGENCIA INVALIDO"), sol);
        if (recur.trimmed().isEmpty())
            ctx.error(7, tipo, conta, QStringLiteral("TITULO DA CONTA INVALIDO"), sol);
        // A title shorter than five characters is also logged, so an empty title gets two entries.
        if (recur.size() < 5)
            ctx.error(7, tipo, conta, QStringLiteral("TITULO DA CONTA INVALIDO"), sol);

        // Closed when the closing date is on or before the first day of the
        // month; an account without closing date is open.
        const bool closed = encerra.isValid() && IsValidDate(encerra) && firstDay >= encerra;
        // Field widths: 6 zeros, account 12, closed flag 1, bank digits 3, agency 6, title 60,
        // ledger code plus entity suffix 15, 6 zeros.
        ctx.line(kZeros + CodeField(conta, 12) + (closed ? QStringLiteral("1") : QStringLiteral("0")) +
                 CodeField(bankDigits, 3) + CodeField(agencia, 6) + Text(recur, 60) +
                 CodeField(balco + entitySuffix(r), 15) + kZeros);
    }
}

// File 8 uses the same filter as file 7, so both files list the same accounts. A missing FONCODIGO
// goes out as 0.
void relacionamentoContaFonte(FileContext& ctx) {
    if (!ctx.select(
            QStringLiteral("SELECT DESCON.CONTA, CAST(COALESCE(DESCON.FONCODIGO, 0) AS INTEGER) AS FONCODIGO "
                           "FROM DESCON ") +
            bankPeriodClause(ctx) + ctx.entityCondition(QStringLiteral(" AND DESCON.EMPRESA = "))))
        return;
    while (ctx.next()) {
        fb::Statement& r = ctx.row();
        // Layout: zeros, account 12, funding source in a two-character field, zeros.
        ctx.line(kZeros + CodeField(r.text(QStringLiteral("CONTA")), 12) +
                 TextField(2, r.text(QStringLiteral("FONCODIGO"))) + kZeros);
    }
}

// File 9 writes one line per sixth-level revenue code flagged for export, paired with the court
// code the user related to it.
void relacionamentoReceitaOrcamentaria(FileContext& ctx) {
    const QString entity = ctx.entityCondition(QStringLiteral(" AND R.EMPRESA = "));
    // The period's revenue procedure, aliased A. The same text is used in both queries, so the
    // precheck and the listing see the same rows.
    const QString nivel = QStringLiteral("RECEITA_NIVEL(") + ctx.period().sDtIni + QStringLiteral(",") +
                          ctx.period().sDtFim + QStringLiteral(") A ");
    // Counts the period's revenue rows that have no court code, whatever their EXP_TCE flag.
    relationshipPrecheck(ctx,
                         QStringLiteral("SELECT COUNT(*) AS TOT FROM ") + nivel + QStringLiteral(" ") +
                             QStringLiteral(" INNER JOIN RECDIS R ON R.FICHA = A.FICHA  ") +
                             QStringLiteral(" WHERE ") + QStringLiteral(" A.N6 <> '' ") + entity +
                             QStringLiteral(" AND R.BALCO_TCE IS NULL"),
                         precheckMessage(QStringLiteral("Receita Orçamentária"),
                                         QStringLiteral("11. Relacionamento Receita Orçamentária")));

    // CONTAB is '111', the first character of N6, '0', then the second, so an N6 starting "17"
    // gives "111107". The summed column is never read below.
    if (!ctx.select(
            QStringLiteral("SELECT   SUBSTRING(A.N6 FROM 1 FOR 10) AS N6,   SUBSTRING(R.BALCO_TCE FROM 1 FOR "
                           "10) AS BALCO_TCE,   ('111'||SUBSTRING(A.N6 FROM 1 FOR 1)||'0'||SUBSTRING(A.N6 "
                           "FROM 2 FOR 1)) AS CONTAB,   R.EXP_TCE,   R.EMPRESA,   SUM(A.ORCADA_INICIAL) "
                           "FROM ") +
            nivel + QStringLiteral("  INNER JOIN RECDIS R ON R.FICHA = A.FICHA ") +
            QStringLiteral("  WHERE ") + QStringLiteral("  A.N6 <> '' ") + entity +
            QStringLiteral("       GROUP BY 1, 2, 3, 4, 5 ")))
        return;

    const QString tipo = QStringLiteral("RELACIONAMENTO RECEITA ORÇAMENTÁRIA");
    // The list is loaded only after the select succeeds. The name statement below is prepared once
    // and reused for every written code.
    const std::optional<QSet<QString>> codes =
        loadCodeList(ctx, QStringLiteral("TCEPB_RECEITAORC_2010.XML"), 8, tipo);
    // The name of the sixth-level code, looked up per written code.
    fb::Statement& name = ctx.prepare(QStringLiteral(
        "SELECT DISTINCT N6.NOMRE AS NOME6 FROM RECDIS R LEFT JOIN RECTAB N6 ON "
        "N6.CODRE=SUBSTRING(R.CODRE FROM 1 FOR 10)||'.00'  WHERE SUBSTRING(R.CODRE FROM 1 FOR 10) = ?"));
    // Sixth-level codes already written: each goes out once, with the court
    // code and entity of its first row.
    QSet<QString> cdsN6;
    while (ctx.next()) {
        fb::Statement& r = ctx.row();
        // Unflagged rows are dropped before the duplicate check, so a code's flagged row is still
        // written when an unflagged row came first.
        if (r.text(QStringLiteral("EXP_TCE")).trimmed() != u"S")
            continue;
        const QString n6 = r.text(QStringLiteral("N6"));
        // Grouping by court code and entity lets one N6 appear in several rows; only the first
        // flagged row is written.
        if (cdsN6.contains(n6))
            continue;
        const QString balcoTce = r.text(QStringLiteral("BALCO_TCE"));
        // A blank court code and a code missing from the list are logged as alternatives. Without
        // a loaded list only the blank check runs, and the line is written in every case.
        if (balcoTce.trimmed().isEmpty())
            ctx.error(
                8, tipo, n6, QStringLiteral("CODIGO DA RECEITA INVALIDO"),
                QStringLiteral("INFORME NO MODULO ATUAL MENU CADASTRO AUXILIARES, 11. RELACIONAMENTO RECEITA "
                               "ORÇAMENTÁRIA"));
        else if (codes && !codes->contains(OnlyDigits(balcoTce)))
            ctx.error(8, tipo, n6, QStringLiteral("CODIGO RELACIONADO DA RECEITA INVALIDO"),
                      QStringLiteral(
                          "INFORME NO MODULO ATUAL MENU CADASTRO AUXILIARES, 11. RELACIONAMENTO DE RECEITA "
                          "EXTRA"));

        // The one prepared statement is bound, opened and closed again for each written code
        // before the next row rebinds it.
        name.bind(0, n6);
        name.open();
        // With no matching name nome6 stays empty, and the name field goes out as blanks.
        const QString nome6 = name.next() ? name.text(QStringLiteral("NOME6")) : QString();
        name.close();

        // Layout: zeros, N6 digits 9, name 80, court-code digits 9, CONTAB plus entity suffix
        // zero-filled to 15, zeros.
        ctx.line(kZeros + TextField(9, OnlyDigits(n6)) + Text(nome6, 80) +
                 TextField(9, OnlyDigits(balcoTce)) +
                 TextField(15, PadZeros(r.text(QStringLiteral("CONTAB")) + entitySuffix(r), 15)) + kZeros);
        // The code is marked even when errors were logged for it, so its later rows are neither
        // checked nor written.
        cdsN6.insert(n6);
    }
}

// Files 10 and 11 differ only in these.
struct ExtraRelationship {
    // The sequence passed to ctx.error: 9 for file 10 and 10 for file 11.
    int seq = 0;
    QString tipo;
    QString sol;
    QString precheck;        // counts the accounts without court code
    QString precheckMessage; // shown when there are any
    // The listing query; its rows must carry BALCO, BALCO_TCE, EXP_TCE and EMPRESA.
    QString statement;
    // The list file name that codeListPath looks for.
    QString codeList;
    QString noCourtCode; // BALCO_TCE empty
    QString unknownCode; // BALCO_TCE not in the code list
};

// The precheck runs first. The code list is loaded only once the listing is open.
void writeExtraRelationship(FileContext& ctx, const ExtraRelationship& x) {
    relationshipPrecheck(ctx, x.precheck, x.precheckMessage);
    if (!ctx.select(x.statement))
        return;
    const std::optional<QSet<QString>> codes = loadCodeList(ctx, x.codeList, x.seq, x.tipo);
    while (ctx.next()) {
        fb::Statement& r = ctx.row();
        // Rows not flagged 'S' are skipped.
        if (r.text(QStringLiteral("EXP_TCE")).trimmed() != u"S")
            continue;
        const QString balco = r.text(QStringLiteral("BALCO"));
        const QString balcoTce = r.text(QStringLiteral("BALCO_TCE"));
        // A blank ledger code is logged with an empty key, since nothing else names the row.
        if (balco.trimmed().isEmpty())
            ctx.error(x.seq, x.tipo, QString(), QStringLiteral("CODIGO DA CONTA CONTABIL INVALIDO"), x.sol);
        // These are the same two alternatives as in file 9: a blank court code, or a code missing
        // from a loaded list.
        if (balcoTce.trimmed().isEmpty())
            ctx.error(x.seq, x.tipo, balco, x.noCourtCode, x.sol);
        else if (codes && !codes->contains(OnlyDigits(balcoTce)))
            ctx.error(x.seq, x.tipo, balco, x.unknownCode, x.sol);
        // Layout: zeros, BALCO plus entity suffix 15, court code 8, zeros. The line is written
        // whatever was logged.
        ctx.line(kZeros + CodeField(balco + entitySuffix(r), 15) + CodeField(balcoTce, 8) + kZeros);
    }
}

// Accounts of the chamber's transfers (the parameter's prefix) go to the
// transfer files instead. The prefix comes from the parameter file: quoted.
QString exclusion(const QString& column, const QString& prefix) {
    // FileContext::literal quotes the prefix together with the % wildcard, so the pattern matches
    // every code that starts with the prefix.
    return QStringLiteral(" AND (") + column + QStringLiteral(" NOT LIKE ") +
           FileContext::literal(prefix + QStringLiteral("%")) + QStringLiteral(") ");
}

// File 10: extra-budget revenue accounts and their court codes.
void relacionamentoReceitaExtra(FileContext& ctx) {
    const QString entity = ctx.entityCondition(QStringLiteral(" AND RECDIS.EMPRESA = "));
    // camRecExtra supplies the prefix, and the same exclusion goes into both the precheck and the
    // listing.
    const QString excl = exclusion(QStringLiteral("RECDIS.BALCO"), ctx.camRecExtra());
    ExtraRelationship x;
    x.seq = 9;
    x.tipo = QStringLiteral("RELACIONAMENTO RECEITA EXTRA");
    x.sol = QStringLiteral(
        "INFORME NO MODULO ATUAL MENU CADASTRO AUXILIARES, 09. RELACIONAMENTO DE RECEITA EXTRA");
    // Counts extra revenue accounts without a court code, under the same entity and exclusion as
    // the listing.
    x.precheck =
        QStringLiteral("SELECT COUNT(*) AS TOT FROM RECDIS INNER JOIN RECTAB ON RECTAB.CODRE=RECDIS.CODRE "
                       "WHERE RECDIS.EXTRA='S' ") +
        entity + QStringLiteral(" AND RECDIS.BALCO_TCE IS NULL") + excl;
    // GROUP BY removes the repeats the RECTAB join can bring, leaving one row per account, court
    // code, flag and entity.
    x.statement =
        QStringLiteral("SELECT RECDIS.BALCO_TCE, RECDIS.BALCO, RECDIS.EXP_TCE, RECDIS.EMPRESA  FROM RECDIS  "
                       "INNER JOIN RECTAB ON RECTAB.CODRE=RECDIS.CODRE  WHERE  RECDIS.EXTRA='S' ") +
        entity + QStringLiteral(" AND RECDIS.EXP_TCE = 'S' ") + excl +
        QStringLiteral(" GROUP BY  RECDIS.BALCO_TCE, RECDIS.BALCO, RECDIS.EXP_TCE, RECDIS.EMPRESA");
    x.codeList = QStringLiteral("TCEPB_RECEITAEXT_2010.XML");
    x.noCourtCode = QStringLiteral("CODIGO DA RECEITA EXTRA INVALIDO");
    x.unknownCode = QStringLiteral("CODIGO RELACIONADO DA RECEITA INVALIDO");
    x.precheckMessage =
        precheckMessage(QStringLiteral("Receita Extra"), QStringLiteral("09. Relacionamento Receita Extra"));
    writeExtraRelationship(ctx, x);
}

// File 11: extra-budget expense accounts and their court codes.
void relacionamentoDespesaExtra(FileContext& ctx) {
    const QString entity = ctx.entityCondition(QStringLiteral(" AND DESDIS.EMPRESA = "));
    // camDepExtra supplies the prefix, and the clause goes into both queries.
    const QString excl = exclusion(QStringLiteral("BALCO"), ctx.camDepExtra());
    ExtraRelationship x;
    x.seq = 10;
    x.tipo = QStringLiteral("RELACIONAMENTO DESPESA EXTRA");
    x.sol = QStringLiteral(
        "INFORME NO MODULO ATUAL MENU CADASTRO AUXILIARES, 10. RELACIONAMENTO DE DESPESA EXTRA");
    // The count goes through the TABUNIDADE join, so a row without a matching unit is neither
    // counted nor listed.
    x.precheck = QStringLiteral("SELECT COUNT(*)  AS TOT FROM DESDIS INNER JOIN TABUNIDADE ON "
                                "TABUNIDADE.CODLO=DESDIS.CODLO WHERE DESDIS.EXTRA='S' ") +
                 entity + excl + QStringLiteral(" AND DESDIS.BALCO_TCE IS NULL");
    // The conditions are in a different order than in the precheck. All of them are ANDed, so both
    // queries filter the same rows.
    x.statement =
        QStringLiteral(
            "SELECT DESDIS.BALCO_TCE, DESDIS.BALCO, DESDIS.EXP_TCE, DESDIS.EMPRESA        FROM "
            "DESDIS        INNER JOIN TABUNIDADE ON TABUNIDADE.CODLO=DESDIS.CODLO        WHERE     "
            "   DESDIS.EXTRA='S' ") +
        excl + entity +
        QStringLiteral("       GROUP BY DESDIS.BALCO_TCE, DESDIS.BALCO, DESDIS.EXP_TCE, DESDIS.EMPRESA");
    x.codeList = QStringLiteral("TCEPB_DESPESAEXT_2010.XML");
    x.noCourtCode = QStringLiteral("CODIGO DA DESPESA EXTRA INVALIDO");
    x.unknownCode = QStringLiteral("CODIGO RELACIONADO DA DESPESA INVALIDO");
    x.precheckMessage =
        precheckMessage(QStringLiteral("Despesa Extra"), QStringLiteral("10. Relacionamento Despesa Extra"));
    writeExtraRelationship(ctx, x);
}

// File 12: the initial revenue forecast per revenue code.
void receitaPrevista(FileContext& ctx) {
    // An initial file: sent in January; the status shows it as a file without lines.
    if (ctx.input().skipInitial)
        return ctx.skip(true);
    // Only codes with a nonzero initial forecast are listed, summed per ten-character code.
    if (!ctx.select(QStringLiteral(
                        "SELECT SUBSTRING(A.N6 FROM 1 FOR 10) AS CODRE, SUM(A.ORCADA_INICIAL) AS TOTOR FROM "
                        "RECEITA_NIVEL(") +
                    ctx.period().sDtIni + QStringLiteral(",") + ctx.period().sDtFim + QStringLiteral(") A ") +
                    QStringLiteral("INNER JOIN RECDIS R ON R.FICHA = A.FICHA ") + QStringLiteral("WHERE ") +
                    QStringLiteral(" A.N6 <> '' ") +
                    ctx.entityCondition(QStringLiteral(" AND R.EMPRESA = ")) +
                    QStringLiteral(" AND A.ORCADA_INICIAL <> 0 ") + QStringLiteral("GROUP BY 1")))
        return;
    while (ctx.next()) {
        fb::Statement& r = ctx.row();
        // Layout: zeros, year 4, code digits 9, summed forecast through Money, zeros.
        ctx.line(kZeros + year(ctx) + TextField(9, OnlyDigits(r.text(QStringLiteral("CODRE")))) +
                 Money(r.toDecimal(QStringLiteral("TOTOR"))) + kZeros);
    }
}

// The court's change code from the suite's change type, whether the budget
// line had an initial appropriation, and (type 1) the sign of the change.
// Empty for a type the court has no code for.
QString changeCode(const QString& ie, bool noAppropriation, bool positive) {
    // Type 1 has three outcomes: "11" for a negative change whatever the appropriation, otherwise
    // "8" without an appropriation and "4" with one.
    if (ie == u"1")
        return !positive ? QStringLiteral("11") : noAppropriation ? QStringLiteral("8") : QStringLiteral("4");
    // Types 2 to 4 choose by appropriation only: "9"/"3", "7"/"2" and "6"/"1".
    if (ie == u"2")
        return noAppropriation ? QStringLiteral("9") : QStringLiteral("3");
    if (ie == u"3")
        return noAppropriation ? QStringLiteral("7") : QStringLiteral("2");
    if (ie == u"4")
        return noAppropriation ? QStringLiteral("6") : QStringLiteral("1");
    // Type 5 is always "2", the same code as type 3 with an appropriation.
    if (ie == u"5")
        return QStringLiteral("2");
    // Any other type text, blank included, gives an empty code.
    return {};
}

// File 13: the month's budget changes per budget line, decree and change type.
void atualizacaoOrcamentaria(FileContext& ctx) {
    // A consolidated run takes every entity. Otherwise the entity condition is wrapped in
    // parentheses.
    const QString entity =
        ctx.input().consolidated
            ? QString()
            : ctx.entityCondition(QStringLiteral(" AND (C.EMPRESA = ")) + QStringLiteral(")");
    // Changes are selected by launch date within the month. HAVING drops groups whose values sum
    // to zero, and CODLO keeps characters 2 to 6.
    if (!ctx.select(
            QStringLiteral(
                "SELECT SUBSTRING(C.CODLO FROM 2 FOR 5) AS CODLO, C.FUNCAO, C.SUBFUNCAO, C.PROGRAMA, "
                "C.PROJATIV, C.CREDITO, B.DECRETO, B.IE, C.CATEGORIA, C.GRUPO, C.MODALIDADE, C.ELEMENTO, "
                "SUM(COALESCE(B.VALOR,0)) AS VALOR, SUM(COALESCE(C.DOTAC,0)) AS DOTAC         FROM DESDIS "
                "C         INNER JOIN DESALD B ON B.FICHA = C.FICHA         INNER JOIN CADDECRETO D ON "
                "D.DECRETO = B.DECRETO         WHERE         (B.DTLAN >= ") +
            ctx.period().sDtIni + QStringLiteral(" AND B.DTLAN <= ") + ctx.period().sDtFim +
            QStringLiteral(") ") + entity +
            QStringLiteral(
                "        GROUP BY SUBSTRING(C.CODLO FROM 2 FOR 5), C.FUNCAO, C.SUBFUNCAO, C.PROGRAMA, "
                "C.PROJATIV, C.CREDITO, ") +
            QStringLiteral(
                "                 B.DECRETO, B.IE, C.CATEGORIA, C.GRUPO, C.MODALIDADE, C.ELEMENTO ") +
            QStringLiteral("        HAVING (SUM(B.VALOR) <> 0)")))
        return;
    while (ctx.next()) {
        fb::Statement& r = ctx.row();
        const QString decreto = r.text(QStringLiteral("DECRETO"));
        const QString ie = r.text(QStringLiteral("IE")).trimmed();
        const Decimal valor = r.toDecimal(QStringLiteral("VALOR"));
        // noAppropriation holds when the summed DOTAC is zero. positive means the value is
        // strictly above zero.
        const QString code = changeCode(ie, r.toDecimal(QStringLiteral("DOTAC")).isZero(),
                                        !valor.isZero() && !valor.isNegative());
        // A change type the court has no code for would go out as a code the
        // court reads as another change: the line keeps 00 and the user is told.
        if (code.isEmpty())
            ctx.error(13, QStringLiteral("ATUALIZACAO ORCAMENTARIA"), decreto.trimmed(),
                      QStringLiteral("TIPO DE ALTERACAO ORCAMENTARIA INVALIDO (") + ie + QStringLiteral(")"),
                      QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA, 6-MONUTENCAO DE DOTACAO, "
                                     "1-SUPLEMENTACAO"));
        // Layout: zeros, year, unit 5, function 2, subfunction 3, program 4, action 4, six more
        // zeros, decree with year 8, change code 2, category 1, group 1, modality 2, element 2,
        // amount, zeros.
        ctx.line(kZeros + year(ctx) + CodeField(r.text(QStringLiteral("CODLO")), 5) +
                 CodeField(r.text(QStringLiteral("FUNCAO")), 2) +
                 CodeField(r.text(QStringLiteral("SUBFUNCAO")), 3) +
                 CodeField(r.text(QStringLiteral("PROGRAMA")), 4) +
                 CodeField(r.text(QStringLiteral("PROJATIV")), 4) + kZeros + numberAndYear(ctx, decreto) +
                 CodeField(code, 2) + CodeField(r.text(QStringLiteral("CATEGORIA")), 1) +
                 CodeField(r.text(QStringLiteral("GRUPO")), 1) +
                 CodeField(r.text(QStringLiteral("MODALIDADE")), 2) +
                 CodeField(r.text(QStringLiteral("ELEMENTO")), 2) + Money(valor) + kZeros);
    }
}

// File 14 lists every decree launched in the month, with no entity filter.
void decretos(FileContext& ctx) {
    if (!ctx.select(QStringLiteral("SELECT DECRETO, LEI FROM CADDECRETO WHERE (DTLAN >= ") +
                    ctx.period().sDtIni + QStringLiteral(" AND DTLAN <= ") + ctx.period().sDtFim +
                    QStringLiteral(")")))
        return;
    while (ctx.next()) {
        fb::Statement& r = ctx.row();
        const QString decreto = r.text(QStringLiteral("DECRETO"));
        const QString lei = r.text(QStringLiteral("LEI"));
        // A missing law number is logged, and the line is still written with the law field built
        // from the blank value.
        if (lei.trimmed().isEmpty())
            ctx.error(14, QStringLiteral("DECRETOS"), decreto.trimmed(),
                      QStringLiteral("NUMERO DA LEI INVALIDO"),
                      QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA, 6-MONUTENCAO DE DOTACAO, "
                                     "1-SUPLEMENTACAO"));
        // Layout: zeros, year, decree with year 8, law with year 8, zeros.
        ctx.line(kZeros + year(ctx) + numberAndYear(ctx, decreto) + numberAndYear(ctx, lei) + kZeros);
    }
}

} // namespace

// Maps file numbers 7 to 14 to their writers. writerOf asks this lookup after the planning group.
FileWriter bankBudgetWriter(int number) {
    switch (number) {
    case 7:
        return cadastroContas;
    case 8:
        return relacionamentoContaFonte;
    case 9:
        return relacionamentoReceitaOrcamentaria;
    case 10:
        return relacionamentoReceitaExtra;
    case 11:
        return relacionamentoDespesaExtra;
    case 12:
        return receitaPrevista;
    case 13:
        return atualizacaoOrcamentaria;
    case 14:
        return decretos;
    // Any other number gives nullptr, so writerOf moves on to the next group.
    default:
        return nullptr;
    }
}

} // namespace files
