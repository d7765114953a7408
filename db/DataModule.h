#pragma once

#include "db/Firebird.h"
#include "db/Record.h"

#include <QList>
#include <QString>

#include <memory>

// The data module: the one connection to the exercise's accounting database,
// the shared data sets and the small routines many windows use. It connects on
// first use and disconnects when destroyed.
class Tdm final {
public:
    Tdm();
    ~Tdm();
    Tdm(const Tdm&) = delete;
    Tdm& operator=(const Tdm&) = delete;

    // The data module of the running application (the last one created).
    static Tdm* current();

    // The connection, opened on first use.
    fb::Connection& Conexao();
    bool isConnected() const { return m_conexao.isOpen(); }
    void disconnect() { m_conexao.close(); }

    // "SELECT * FROM CADCLI": the municipality's single client record.
    Record qrCliente();
    Record qrCliente(fb::Transaction& tra);
    // "select * from tabempresa order by empresa ascending".
    QList<Record> CdsEntidade();
    QList<Record> CdsEntidade(fb::Transaction& tra);

    static int QuantasLin(const QString& nomeDoArquivo);
    static QString STRUM(const QString& NUMERO, int TAMANHO);
    static QString GetBuildInfo();
    static int Retorna_ultimo_dia_mes(int wmes, int wano);
    static double Arredonda(double valor, int decimal);
    static QString Arredonda2(double valor, int decimal);
    static QString TipoContabil(const QString& campo);

    // Where the exercise's database lies, as the connection opens it.
    static fb::ConnectionParams connectionParams();

private:
    void ConexaoBeforeConnect(fb::ConnectionParams& params);

    fb::Connection m_conexao;
};

// Whether the database file of a path code can be opened ("D" names the
// database folder "B").
bool DatabaseExists(const QString& fileName, const QString& pathCode);

// Shows the user the message for a database error text; true when it showed one.
bool TranslateDatabaseError(const QString& message);
