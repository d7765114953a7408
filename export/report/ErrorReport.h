#pragma once

#include "export/ErrorLog.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QPainter;

// The client data printed at the top of every page.
struct ReportHeader {
    QString exercicio; // the exercise year
    QString nome;      // CADCLI.CLNT1
    QString endereco;  // CADCLI.ENDERE
    QString cnpj;      // CADCLI.CGC
};

// Consecutive log rows with the same subject and key. The log keeps insertion
// order, so a subject logged again later starts a new group.
struct ErrorReportGroup {
    QString tipo;
    QString id;
    bool newTipo = false; // the subject changes here too
    QList<int> rows;      // indexes into the log's entries
};

QList<ErrorReportGroup> errorReportGroups(const ErrorLog& log);

// Paints the report with a painter whose pages are pageRect (in the painter's
// device coordinates). newPage is called between pages; when it returns false
// painting stops. Returns the number of pages.
int paintErrorReport(QPainter& painter, const QRectF& pageRect, const std::function<bool()>& newPage,
                     const ErrorLog& log, const ReportHeader& header);

// The report on a printer, a PDF writer or a print preview.
void paintErrorReport(QPagedPaintDevice& device, const ErrorLog& log, const ReportHeader& header);

// The report as an A4 PDF file; false when the file could not be written.
bool writeErrorReportPdf(const ErrorLog& log, const ReportHeader& header, const QString& pdfPath);
