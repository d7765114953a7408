/*
 * Turns the installation settings into connection parameters for the exercise's database, owns the
 * module's single lazily opened connection, and turns database error texts into messages for the
 * user. Each connection open reads the install settings again, so a change of exercise or
 * credentials takes effect on the next open. The module's own connection is used only by the Tdm
 * members. DatabaseExists and the lock check each open and close a throwaway connection of their
 * own. The global current pointer tracks the most recently constructed Tdm.
 */
#include "db/DataModule.h"

#include "db/Messages.h"
#include "db/Routines.h"
#include "db/Settings.h"

namespace {
// Set by each constructor and cleared by the destructor only while it still points at that
// instance, so destroying an older module leaves a newer one current.
Tdm* g_current = nullptr;

const QString kCaminhoQora = QStringLiteral("QORA");

// For example ano "12" gives "QORA12.FDB"; the folder is prepended by the callers.
QString databaseFileName(const QString& ano) { return kCaminhoQora + ano + QStringLiteral(".FDB"); }

// Only database, user and password are filled; the settings are read anew on every call.
fb::ConnectionParams paramsFor(const QString& database) {
    const settings::InstallSettings s = settings::readInstallSettings();
    fb::ConnectionParams p;
    p.database = database;
    p.user = s.usuarioBanco;
    p.password = s.senhaBanco;
    return p;
}

// The comparisons below work on the message with ASCII letters upper-cased only,
// which is why the lock texts keep their accented letters in lower case.
QString asciiUpper(const QString& s) {
    QString out = s;
    for (QChar& c : out)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return out;
}

// From the keyword up to and including the next double quote, in the
// message's own letter case.
QString excerpt(const QString& message, const QString& upper, const QString& keyword) {
    // Callers only call this after the keyword was found in the upper-cased text, so start is
    // never -1 here; the two strings have the same length, so positions carry over between them.
    const qsizetype start = upper.indexOf(keyword);
    // For a text such as `constraint "FK_X" on`, the quote after FK_X is found and the excerpt is
    // a newline followed by `FK_X"`. With no closing quote the excerpt runs to the end of the
    // message.
    const qsizetype quote = message.indexOf(QLatin1Char('"'), start);
    const qsizetype end = quote < 0 ? message.size() : quote + 1;
    return QLatin1Char('\n') + message.mid(start, end - start);
}

// Shows the error, adding the lock owner and note when the client record marks the database as
// locked. Returns false on any exception, so the caller can fall back to the plain message.
bool lockCheck(const QString& message) {
    try {
        const settings::InstallSettings s = settings::readInstallSettings();
        // A separate connection, not the module's, so the check does not depend on the state of a
        // connection that has just failed.
        fb::Connection con;
        con.open(paramsFor(settings::ResolvePath(QStringLiteral("B")) + databaseFileName(s.ano)));
        QString bloqBanco, bloqNome, bloqMsg;
        {
            // Scoped so the transaction and statement end before the connection is closed.
            fb::Transaction tra(con);
            fb::Statement q(tra, QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"));
            q.open();
            // Only the first CADCLI row is read. With no rows the flags stay empty and the plain
            // message is shown.
            if (q.next()) {
                bloqBanco = q.text(0).trimmed();
                bloqNome = q.text(1);
                bloqMsg = q.text(2);
            }
        }
        con.close();
        if (bloqBanco == u"S") {
            showMessage(QStringLiteral("Erro"),
                        QStringLiteral("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para "
                                       "manutenção!\r\rA Operação será cancelada.\r\rUsuário responsável pelo "
                                       "bloqueio: ") +
                            bloqNome + QStringLiteral("\r") + QStringLiteral("Mensagem do usuário: ") + bloqMsg +
                            QStringLiteral("\r\r") + QStringLiteral("Erro:") + message,
                        MessageIcon::Error);
        } else {
            showMessage(QStringLiteral("Erro"), message, MessageIcon::Error);
        }
        return true;
    } catch (...) {
        return false;
    }
}
} // namespace

Tdm::Tdm() { g_current = this; }

// Exceptions from closing are swallowed because a destructor must not throw.
Tdm::~Tdm() {
    try {
        m_conexao.close();
    } catch (...) {
    }
    if (g_current == this)
        g_current = nullptr;
}

Tdm* Tdm::current() { return g_current; }

fb::ConnectionParams Tdm::connectionParams() {
    const settings::InstallSettings s = settings::readInstallSettings();
    return paramsFor(settings::ResolvePath(QStringLiteral("B")) + databaseFileName(s.ano));
}

// The params argument is overwritten entirely. If the file cannot be opened, the user is told and
// termination is requested, but the parameters are still filled and returned.
void Tdm::ConexaoBeforeConnect(fb::ConnectionParams& params) {
    const settings::InstallSettings s = settings::readInstallSettings();
    // "D" is mapped to "B" inside DatabaseExists, so this probes the same path that
    // connectionParams builds.
    if (!DatabaseExists(databaseFileName(s.ano), QStringLiteral("D"))) {
        showMessage(QStringLiteral("Erro na Base de Dados"),
                    QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."),
                    MessageIcon::Error);
        messageSink().requestTermination();
    }
    // The client library is linked in; the "DLL" key of the settings has no use here.
    params = connectionParams();
}

fb::Connection& Tdm::Conexao() {
    // Opens only when closed, so later calls return the already open connection without reading
    // the settings again.
    if (!m_conexao.isOpen()) {
        fb::ConnectionParams params;
        ConexaoBeforeConnect(params);
        m_conexao.open(params);
    }
    return m_conexao;
}

Record Tdm::qrCliente(fb::Transaction& tra) {
    fb::Statement q(tra, QStringLiteral("SELECT * FROM CADCLI"));
    q.open();
    // Only the first row is kept; an empty table gives a default Record.
    return q.next() ? Record::fromRow(q) : Record{};
}

Record Tdm::qrCliente() {
    // The transaction lives only for this call, so the Record must hold its own copy of the
    // values.
    fb::Transaction tra(Conexao());
    return qrCliente(tra);
}

QList<Record> Tdm::CdsEntidade(fb::Transaction& tra) {
    QList<Record> rows;
    fb::Statement q(tra, QStringLiteral("select * from tabempresa order by empresa ascending"));
    q.open();
    while (q.next())
        rows.append(Record::fromRow(q));
    return rows;
}

QList<Record> Tdm::CdsEntidade() {
    fb::Transaction tra(Conexao());
    return CdsEntidade(tra);
}

// Static forwarders to the shared routines, so windows can reach them through the data module.
int Tdm::QuantasLin(const QString& nomeDoArquivo) { return routines::QuantasLin(nomeDoArquivo); }
QString Tdm::STRUM(const QString& NUMERO, int TAMANHO) { return routines::STRUM(NUMERO, TAMANHO); }
QString Tdm::GetBuildInfo() { return routines::GetBuildInfo(); }
int Tdm::Retorna_ultimo_dia_mes(int wmes, int wano) { return routines::Retorna_ultimo_dia_mes(wmes, wano); }
double Tdm::Arredonda(double valor, int decimal) { return routines::Arredonda(valor, decimal); }
QString Tdm::Arredonda2(double valor, int decimal) { return routines::Arredonda2(valor, decimal); }
QString Tdm::TipoContabil(const QString& campo) { return routines::TipoContabil(campo); }

bool DatabaseExists(const QString& fileName, const QString& pathCode) {
    QString code = pathCode;
    // Only the first "D" is replaced, so "D" becomes "B".
    const qsizetype d = code.indexOf(QLatin1Char('D'));
    if (d >= 0)
        code[d] = QLatin1Char('B');
    try {
        // The probe connection is closed at once; any failure to open, whatever the cause, counts
        // as absent.
        fb::Connection con;
        con.open(paramsFor(settings::ResolvePath(code) + fileName));
        con.close();
        return true;
    } catch (...) {
        return false;
    }
}

// The checks are not exclusive: each keyword found shows its own message, so a text containing
// both "FK_" and "PK_" produces two dialogs. A deadlock requests termination and the remaining
// checks still run. Because the fallback runs when nothing matched, the function returns true in
// every case.
bool TranslateDatabaseError(const QString& message) {
    const QString upper = asciiUpper(message);
    const QString erro = QStringLiteral("Erro");
    bool shown = false;

    if (upper.contains(u"DEADLOCK")) {
        showMessage(QStringLiteral("Atenção"),
                    QStringLiteral("Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se "
                                   "persistir o problema entre em contato com seu representante ou suporte "
                                   "técnico, informando o problema abaixo.\r\rDescrição do problema: \r") +
                        message,
                    MessageIcon::Warning);
        messageSink().requestTermination();
        shown = true;
    }
    if (upper.contains(u"VALOR_MENOR_ANULADO")) {
        showMessage(erro,
                    QStringLiteral("Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar "
                                   "negativo devido já existir uma anulação! \rA Operação será cancelada.\r\r "
                                   "Checagem:") +
                        excerpt(message, upper, QStringLiteral("VALOR_MENOR_ANULADO")),
                    MessageIcon::Error);
        shown = true;
    }
    if (upper.contains(u"FK_")) {
        showMessage(erro,
                    QStringLiteral("Atenção!!! \r\rExistem Registros que dependem do Registro que você está "
                                   "tentando alterar ou excluir...\rA Operação será cancelada.\r\r Erro de chave "
                                   "estrangeira:") +
                        excerpt(message, upper, QStringLiteral("FK_")),
                    MessageIcon::Error);
        shown = true;
    }
    // Unlike the other checks, this message appends the upper-cased text rather than the original.
    if (upper.contains(u"UNIQUE INDEX") || upper.contains(u"PK_")) {
        showMessage(erro,
                    QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA "
                                   "Operação será cancelada.\r") +
                        upper,
                    MessageIcon::Error);
        shown = true;
    }
    if (upper.contains(u"MUST HAVE A VALUE")) {
        showMessage(erro,
                    QStringLiteral("Atenção!!! \r\rCampo de Preencimento Obrigatório!!!\r\rFavor Informar um "
                                   "Valor"),
                    MessageIcon::Error);
        shown = true;
    }
    if (upper.contains(u"COLUMN UNKNOWN")) {
        showMessage(erro,
                    QStringLiteral("Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar "
                                   "Atualização do TABDEF...\r\rPode ser Necessário Atualizar o Banco do "
                                   "Exercicio Anterior\r\rErro Campo Não Encontrado:") +
                        upper,
                    MessageIcon::Error);
        shown = true;
    }
    if (upper.contains(QStringLiteral("OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!")) ||
        upper.contains(QStringLiteral("FALHA CATASTRóFICA"))) {
        // When the lock check itself fails, the plain message is shown so the error still reaches
        // the user.
        if (!lockCheck(message))
            showMessage(erro, QStringLiteral("Ocorreram Problemas...\r") + message, MessageIcon::Error);
        shown = true;
    }
    if (!shown)
        showMessage(erro, QStringLiteral("Ocorreram Problemas...\r") + message, MessageIcon::Error);
    return true;
}
