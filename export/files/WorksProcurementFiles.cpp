/*
 * Writes the public works files (35 to 38) from CADOBRA and maps file numbers 35 to 44 to their
 * writers; the procurement, contract and supplier writers are the ones declared in the header.
 * Every record is six zeros, the work's 8-character number-and-year key, the file's own fields and
 * six zeros. File 35 takes works started in the month, 36 and 38 every work started up to the
 * month's end, and 37 works concluded in the month.
 */
#include "export/files/WorksProcurementFiles.h"

#include "export/files/Groups.h"

#include "export/Encoding.h"
#include "export/ExportRun.h"

using namespace enc;

namespace files {
namespace {

const QString kZeros = QStringLiteral("000000");

// " AND A.EMPRESA = " and the entity, unless exported consolidated.
QString worksEntity(const FileContext& ctx) {
    return ctx.entityCondition(QStringLiteral(" AND A.EMPRESA = "));
}

// Number and year of the work, four digits each.
QString workKey(const fb::Statement& r) {
    // For example, NUMERO "12" and ANO "2010" give 4 + 4 characters: an 8-character key.
    return TextField(8, NumberField(r.text(QStringLiteral("NUMERO")), 4) +
                            NumberField(r.text(QStringLiteral("ANO")), 4));
}

// The column's first characters as stored.
QString code(const fb::Statement& r, const QString& column, int width) {
    return TextField(width, r.text(column));
}

} // namespace

QString memoField(QStringView text, int width) {
    QString t = text.toString();
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return Text(t, width);
}

// Works started in the month. Works started before the month were registered
// in their own month; the later files carry every work started so far.
void obraCadastro(FileContext& ctx) {
    // Only works whose start date falls inside the period.
    if (!ctx.select(QStringLiteral("SELECT * FROM CADOBRA A  WHERE (A.DATAINI >= ") + ctx.period().sDtIni +
                    QStringLiteral(" AND A.DATAINI <= ") + ctx.period().sDtFim + QStringLiteral(")") +
                    worksEntity(ctx)))
        return;
    while (ctx.next()) {
        const fb::Statement& r = ctx.row();
        ctx.line(kZeros + workKey(r) + Date(r.toDate(QStringLiteral("DATA"))) +
                 code(r, QStringLiteral("INCORPORAVEL"), 1) +
                 memoField(r.text(QStringLiteral("LOCALIZACAO")), 150) +
                 memoField(r.text(QStringLiteral("DESCRICAO")), 255) + code(r, QStringLiteral("TIPO"), 2) +
                 code(r, QStringLiteral("CATEGORIA"), 1) + code(r, QStringLiteral("FONTE"), 1) + kZeros);
    }
}

void obraInicio(FileContext& ctx) {
    // Every work started up to the period's end, so the same work is written again in each later
    // month.
    if (!ctx.select(QStringLiteral("SELECT * FROM  CADOBRA A  WHERE A.DATAINI <= ") + ctx.period().sDtFim +
                    worksEntity(ctx)))
        return;
    while (ctx.next()) {
        const fb::Statement& r = ctx.row();
        ctx.line(kZeros + workKey(r) + CodeField(r.text(QStringLiteral("ESTIMATIVA")), 6) +
                 Date(r.toDate(QStringLiteral("DATAINI"))) + kZeros);
    }
}

void obraConclusao(FileContext& ctx) {
    // The entity condition sits between the two date bounds, inside the parentheses. Since all the
    // terms are joined with AND, the result is the same.
    if (!ctx.select(QStringLiteral("SELECT * FROM CADOBRA A  WHERE (A.DATACON >= ") + ctx.period().sDtIni +
                    worksEntity(ctx) + QStringLiteral(" AND A.DATACON <= ") + ctx.period().sDtFim +
                    QStringLiteral(")")))
        return;
    while (ctx.next()) {
        const fb::Statement& r = ctx.row();
        ctx.line(kZeros + workKey(r) + Date(r.toDate(QStringLiteral("DATACON"))) +
                 Date(r.toDate(QStringLiteral("DATAREC"))) + kZeros);
    }
}

void obraSituacao(FileContext& ctx) {
    if (!ctx.select(QStringLiteral("SELECT * FROM CADOBRA A  WHERE A.DATAINI <= ") + ctx.period().sDtFim +
                    worksEntity(ctx)))
        return;
    while (ctx.next()) {
        const fb::Statement& r = ctx.row();
        ctx.line(kZeros + workKey(r) + code(r, QStringLiteral("SITUACAO"), 1) + kZeros);
    }
}

// Returns nullptr for any number outside 35 to 44.
FileWriter worksProcurementWriter(int number) {
    switch (number) {
    case 35:
        return obraCadastro;
    case 36:
        return obraInicio;
    case 37:
        return obraConclusao;
    case 38:
        return obraSituacao;
    case 39:
        return licitacao;
    case 40:
        return participantes;
    case 41:
        return propostas;
    case 42:
        return contratos;
    case 43:
        return aditivos;
    case 44:
        return fornecedores;
    default:
        return nullptr;
    }
}

} // namespace files
