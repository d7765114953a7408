/*
 * Lays out and paints the export error log as a paged report, either as a PDF or on any paged
 * paint device. errorReportGroups splits the log entries into consecutive runs with the same type
 * and id. Painter first paginates every group into bands with fixed positions, and only then
 * paints each page: a header with the page count, the page's bands, and a footer rule. Layout is
 * in points: the painter is scaled by device dpi / 72, so font pixel sizes come out as points.
 * Between pages, a caller-supplied newPage callback advances the device.
 */
#include "export/report/ErrorReport.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextOption>

namespace {

// Everything is laid out in points; the painter is scaled to the device.
constexpr qreal kPoint = 72.0;
// The label column. Error and solution texts wrap in the width that remains.
constexpr qreal kLabelWidth = 52; // "Solução:" and the like
constexpr qreal kDetailGap = 5;
constexpr qreal kGroupGap = 6;
// Added before a group only when it starts a new type, and never before the first group.
constexpr qreal kSubjectGap = 6; // extra space where the subject changes
// Reserved at the bottom of every page; the footer rule is drawn halfway into it.
constexpr qreal kFooterHeight = 14;

QFont font(int size, bool bold = false) {
    QFont f(QStringLiteral("Helvetica"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(size); // pixels of the scaled painter: points on paper
    f.setBold(bold);
    return f;
}

// CRLF is replaced before lone CR, so a CRLF pair becomes one line break rather than two.
// Measuring and drawing both use this text, so their heights agree.
QString plain(const QString& text) {
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

QTextOption wrapping() {
    QTextOption o(Qt::AlignLeft | Qt::AlignTop);
    // Words longer than the width break anywhere, so a wrapped text never runs wider than its box.
    o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return o;
}

enum class BandKind { GroupHeader, Detail };

// A painted strip of a page. top is fixed during pagination, and height is the space reserved for
// it.
struct Band {
    BandKind kind;
    int group;
    int row; // detail: log row
    qreal height;
    qreal top = 0;
    bool subjectGap = false;
};

class Painter final {
public:
    Painter(QPainter& p, qreal width, qreal height, const ErrorLog& log, const ReportHeader& header)
        : m_p(p), m_width(width), m_height(height), m_log(log), m_header(header) {}

    // Returns the number of pages painted. If newPage fails before page k (counting from 0), k is
    // returned; for example, a failure before the third of three pages gives 2.
    int run(const std::function<bool()>& newPage) {
        paginate();
        for (qsizetype page = 0; page < m_pages.size(); ++page) {
            if (page > 0 && !newPage())
                return int(page);
            paintHeader(int(page) + 1, int(m_pages.size()));
            for (const Band& b : m_pages[page])
                paintBand(b);
            paintFooter();
        }
        return int(m_pages.size());
    }

private:
    // Measured in a very tall box of the given width. The result is at least one line high, so an
    // empty text still reserves a line.
    qreal textHeight(const QFont& f, const QString& text, qreal width) {
        m_p.setFont(f);
        const QRectF r = m_p.boundingRect(QRectF(0, 0, width, 1e6), plain(text), wrapping());
        return qMax(r.height(), QFontMetricsF(f).height());
    }
    qreal lineHeight(const QFont& f) {
        m_p.setFont(f);
        return m_p.fontMetrics().height();
    }

    // Adds the same steps paintHeader advances through: the exercise line + 4, the bold title + 6,
    // the name, two 9-point lines, and a further 8.
    qreal headerHeight() {
        return lineHeight(font(9)) + 4 + lineHeight(font(13, true)) + 6 + lineHeight(font(10, true)) +
               2 * lineHeight(font(9)) + 8;
    }
    // The framed two lines (frame 2 lines + 6), the underline 3 points below the frame, and a
    // little space after it.
    qreal groupHeaderHeight() { return 2 * lineHeight(font(9)) + 8 + 4; }
    qreal detailHeight(const ErrorEntry& e) {
        const qreal w = m_width - kLabelWidth;
        // Both texts wrap in the width left of the label column, with 2 points between them and
        // kDetailGap after.
        return textHeight(font(9), e.erro, w) + 2 + textHeight(font(9), e.solucao, w) + kDetailGap;
    }

    void paginate() {
        const QList<ErrorReportGroup> groups = errorReportGroups(m_log);
        const qreal top = headerHeight();
        const qreal bottom = m_height - kFooterHeight;
        QList<Band> page;
        qreal y = top;
        const auto startPage = [&] {
            m_pages.append(page);
            page.clear();
            y = top;
        };
        for (qsizetype g = 0; g < groups.size(); ++g) {
            const ErrorReportGroup& group = groups[g];
            const qreal gh = groupHeaderHeight();
            // g > 0 keeps the first group from getting the subject gap.
            const bool gap = group.newTipo && g > 0;
            for (qsizetype i = 0; i < group.rows.size(); ++i) {
                const int row = group.rows[i];
                const qreal dh = detailHeight(m_log.entries().at(row));
                // A group header never ends a page without its first detail; a
                // group that goes on over a page break gets its header again.
                const bool needHeader = i == 0 || y == top;
                // Only a group's first detail carries the lead; a header repeated after a page
                // break gets none.
                const qreal lead = (i == 0 ? (gap ? kSubjectGap : 0) + kGroupGap : 0);
                const qreal need = (needHeader ? gh + lead : 0) + dh;
                // y > top keeps a band taller than a whole page from starting empty pages
                // endlessly. Such a band is placed on an empty page anyway and clipped when
                // painted.
                if (y + need > bottom && y > top) {
                    startPage();
                }
                // After a break y is back at top, so a continuing group gets its header again. The
                // lead is added only when not at the top of a page.
                if (i == 0 || y == top) {
                    if (i == 0 && y > top)
                        y += lead;
                    page.append({BandKind::GroupHeader, int(g), row, gh, y, gap && i == 0});
                    y += gh;
                }
                page.append({BandKind::Detail, int(g), row, dh, y});
                y += dh;
            }
        }
        // The last page is always appended. An empty log therefore gives one page with only the
        // header and footer.
        m_pages.append(page);
        // Kept so that paintBand can find a group header's type and id by index.
        m_groups = groups;
    }

    void paintHeader(int page, int pages) {
        qreal y = 0;
        m_p.setPen(Qt::black);
        m_p.setFont(font(9));
        const qreal l9 = lineHeight(font(9));
        m_p.setFont(font(9));
        m_p.drawText(QRectF(0, y, m_width / 2, l9), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Exercício: ") + m_header.exercicio);
        m_p.drawText(QRectF(m_width / 2, y, m_width / 2, l9), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("Página %1 de %2").arg(page).arg(pages));
        y += l9 + 4;
        const qreal l13 = lineHeight(font(13, true));
        m_p.setFont(font(13, true));
        m_p.drawText(QRectF(0, y, m_width, l13), Qt::AlignHCenter | Qt::AlignVCenter,
                     QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES"));
        y += l13 + 6;
        const qreal l10 = lineHeight(font(10, true));
        m_p.setFont(font(10, true));
        m_p.drawText(QRectF(0, y, m_width, l10), Qt::AlignLeft | Qt::AlignVCenter, m_header.nome);
        y += l10;
        m_p.setFont(font(9));
        m_p.drawText(QRectF(0, y, m_width, l9), Qt::AlignLeft | Qt::AlignVCenter, m_header.endereco);
        y += l9;
        m_p.drawText(QRectF(0, y, m_width, l9), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("CNPJ: ") + m_header.cnpj);
        y += l9 + 3;
        m_p.setPen(QPen(Qt::black, 1.0));
        m_p.drawLine(QPointF(0, y), QPointF(m_width, y));
    }

    void paintBand(const Band& b) {
        const qreal l9 = lineHeight(font(9));
        m_p.setPen(Qt::black);
        if (b.kind == BandKind::GroupHeader) {
            const ErrorReportGroup& g = m_groups.at(b.group);
            // Its height matches the 2 lines + 6 counted in groupHeaderHeight.
            const QRectF frame(0, b.top, m_width, 2 * l9 + 6);
            m_p.setPen(QPen(QColor(90, 90, 90), 0.6));
            m_p.setBrush(QColor(238, 238, 238));
            m_p.drawRect(frame);
            m_p.setBrush(Qt::NoBrush);
            m_p.setPen(Qt::black);
            const qreal x = 4, w = m_width - 8;
            m_p.setFont(font(9, true));
            m_p.drawText(QRectF(x, b.top + 3, kLabelWidth, l9), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("Tipo:"));
            m_p.drawText(QRectF(x, b.top + 3 + l9, kLabelWidth, l9), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("ID:"));
            m_p.setFont(font(9));
            const QFontMetricsF fm(m_p.font());
            // Type and id are each cut with an ellipsis to fit on their single line.
            m_p.drawText(QRectF(x + kLabelWidth, b.top + 3, w - kLabelWidth, l9),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         fm.elidedText(g.tipo, Qt::ElideRight, w - kLabelWidth));
            m_p.drawText(QRectF(x + kLabelWidth, b.top + 3 + l9, w - kLabelWidth, l9),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         fm.elidedText(g.id, Qt::ElideRight, w - kLabelWidth));
            const qreal under = frame.bottom() + 3;
            m_p.setPen(QPen(Qt::black, 0.8));
            m_p.drawLine(QPointF(0, under), QPointF(m_width, under));
            return;
        }
        const ErrorEntry& e = m_log.entries().at(b.row);
        const qreal w = m_width - kLabelWidth;
        qreal y = b.top + 2;
        m_p.save();
        // Clipped from the band's top down to the footer area, so an over-tall detail cannot paint
        // into the footer.
        m_p.setClipRect(QRectF(0, b.top, m_width, m_height - kFooterHeight - b.top));
        m_p.setFont(font(9, true));
        m_p.drawText(QRectF(0, y, kLabelWidth, l9), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Erro:"));
        m_p.setFont(font(9));
        const qreal he = textHeight(font(9), e.erro, w);
        m_p.drawText(QRectF(kLabelWidth, y, w, he), plain(e.erro), wrapping());
        y += he;
        m_p.setFont(font(9, true));
        m_p.drawText(QRectF(0, y, kLabelWidth, l9), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Solução:"));
        m_p.setFont(font(9));
        const qreal hs = textHeight(font(9), e.solucao, w);
        m_p.drawText(QRectF(kLabelWidth, y, w, hs), plain(e.solucao), wrapping());
        m_p.restore();
    }

    void paintFooter() {
        const qreal y = m_height - kFooterHeight / 2;
        m_p.setPen(QPen(Qt::black, 1.0));
        m_p.drawLine(QPointF(0, y), QPointF(m_width, y));
    }

    QPainter& m_p;
    qreal m_width;
    qreal m_height;
    const ErrorLog& m_log;
    const ReportHeader& m_header;
    QList<ErrorReportGroup> m_groups;
    QList<QList<Band>> m_pages;
};

} // namespace

// A new group starts whenever the type or the id differs from the previous entry's. The same pair
// seen again later, not adjacent, makes another group. For example, (A,1), (A,2), (B,2) give three
// groups, with newTipo on the first and the third.
QList<ErrorReportGroup> errorReportGroups(const ErrorLog& log) {
    QList<ErrorReportGroup> groups;
    const QList<ErrorEntry>& entries = log.entries();
    for (int i = 0; i < entries.size(); ++i) {
        const ErrorEntry& e = entries[i];
        const bool newTipo = groups.isEmpty() || groups.last().tipo != e.tipo;
        if (newTipo || groups.last().id != e.id) {
            ErrorReportGroup g;
            g.tipo = e.tipo;
            g.id = e.id;
            g.newTipo = newTipo;
            groups.append(g);
        }
        groups.last().rows.append(i);
    }
    return groups;
}

int paintErrorReport(QPainter& painter, const QRectF& pageRect, const std::function<bool()>& newPage,
                     const ErrorLog& log, const ReportHeader& header) {
    // Without a device the scale is 1 and layout is taken as already in points.
    const qreal dpi = painter.device() ? painter.device()->logicalDpiY() : kPoint;
    const qreal scale = dpi / kPoint;
    painter.save();
    painter.translate(pageRect.topLeft());
    painter.scale(scale, scale);
    // The page size is passed in points, so the layout never deals with device pixels.
    Painter p(painter, pageRect.width() / scale, pageRect.height() / scale, log, header);
    const int pages = p.run(newPage);
    painter.restore();
    return pages;
}

void paintErrorReport(QPagedPaintDevice& device, const ErrorLog& log, const ReportHeader& header) {
    QPainter painter;
    // If the painter cannot begin on the device, nothing is painted and the function returns
    // without a sign.
    if (!painter.begin(&device))
        return;
    const QRectF page(0, 0, device.width(), device.height());
    paintErrorReport(
        painter, page, [&device] { return device.newPage(); }, log, header);
    painter.end();
}

bool writeErrorReportPdf(const ErrorLog& log, const ReportHeader& header, const QString& pdfPath) {
    // A4 with 12 mm margins on every side at 600 dpi. The paintable width of 186 mm is about 527
    // points, and the painter scale is 600 / 72, about 8.33.
    QPdfWriter writer(pdfPath);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
    writer.setResolution(600);
    writer.setTitle(QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES"));
    writer.setCreator(QStringLiteral("TCE-PB"));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    const QRectF page(0, 0, writer.width(), writer.height());
    paintErrorReport(
        painter, page, [&writer] { return writer.newPage(); }, log, header);
    // A painter that cannot begin gives false; otherwise the result of ending the painter is
    // returned.
    return painter.end();
}
