#pragma once

#include <QDate>
#include <QString>

// Every input of the export window, as plain data, so the desktop and the
// command line drive the same run.
struct ExportInput {
    int month = 0;                  // 1..12; 0 when no month was chosen
    QString secretary;              // edNome
    QString cpf;                    // edCPF
    QString act;                    // cbAto text, e.g. "3 - Portaria"
    QString outputDir;              // edCaminho: file names are appended to it directly
    QString unit;                   // edUnidade: managing-unit code, the file-name prefix
    QString entity;                 // edEmpresa: entity code
    bool skipSuppliers = false;     // chFORNECEDOR "Não Exportar Fornecedor"
    bool skipInitial = false;       // chINICIAL "Não Exportar Arquivos Iniciais"
    bool unregisteredWorks = false; // chObra (shown, read by no step)
    bool consolidated = true;       // chConsolidado "Exportar Dados Consolidados"
    bool validOnly = false;         // chValidar "Exportar Apenas Registros Válidos"
    bool chart = false;             // chElenco "Exportar Elenco Contábil"

    // What choosing a month does to the two options that depend on it.
    void applyMonthDefaults() {
        skipInitial = month != 1;
        chart = month == 1;
    }
};

// The reference month as the queries use it.
struct Period {
    QString sDtIni; // '01.03.2010'
    QString sDtFim; // '31.03.2010'
    QString mm;     // 03
    QString mmyyyy; // 032010
    QDate first;
    QDate last;

    static Period of(int month, const QString& mexer);
};

// The controls an input check can send the user back to.
enum class InputField { None, Month, Secretary, Cpf, Act, OutputDir, Unit, Entity };

// How a run ended.
enum class RunOutcome {
    Refused,           // an input check failed; nothing was written
    Cancelled,         // "Cancelar" honoured at a file boundary
    Success,           // files written without defects
    WithErrors,        // files written, defects logged
    NothingToExport,   // every file empty
    StoppedByPrecheck, // codes without their relationship stopped the run
    Failed,            // a database or file error ended the run
};

// State images of a status row.
enum StatusImage { ImageIncorrect = 0, ImageSuccess = 1, ImageFilling = 2, ImageNoData = 3 };

struct StatusRow {
    QString caption; // file prefix + file name
    int image = ImageFilling;
    QString lines;
    QString date;
    QString size;
    QString path;
};
