#pragma once

#include <QString>
#include <QStringView>

#include <algorithm>
#include <compare>
#include <limits>
#include <optional>
#include <vector>

namespace files {

// The account codes of each journal group, "code, " after "code, " in one
// buffer, the groups sorted by key: a busy month has millions of journal
// lines, and a string list per group cost far more than the codes. A group
// keeps only the codes that fit in its line.
class JournalGroups {
public:
    struct Key {
        qint64 ie;
        qint64 imp;
        auto operator<=>(const Key&) const = default;
    };
    // IE and IMP are whole numbers of 32 bits; a null sorts and matches apart.
    static constexpr qint64 kNull = std::numeric_limits<qint64>::min();

    explicit JournalGroups(qsizetype room) : m_room(room) {}

    void add(Key key, const QString& code) {
        if (m_groups.empty() || m_groups.back().key != key) {
            m_sorted = m_sorted && (m_groups.empty() || m_groups.back().key < key);
            m_groups.push_back({key, quint32(m_codes.size()), 0});
        }
        Group& g = m_groups.back();
        if (g.length >= m_room)
            return;
        m_codes += code;
        m_codes += u", ";
        g.length += quint16(code.size() + 2);
    }

    // The statement gives each group's rows together and in key order; when
    // it does not, the pieces of a group are joined here, in the order read.
    void finish() {
        if (m_sorted)
            return;
        std::stable_sort(m_groups.begin(), m_groups.end(),
                         [](const Group& a, const Group& b) { return a.key < b.key; });
        std::vector<Group> joined;
        QString codes;
        for (const Group& g : m_groups) {
            if (joined.empty() || joined.back().key != g.key)
                joined.push_back({g.key, quint32(codes.size()), 0});
            Group& j = joined.back();
            if (j.length >= m_room)
                continue;
            codes += QStringView(m_codes).mid(g.first, g.length);
            j.length += g.length;
        }
        m_groups = std::move(joined);
        m_codes = std::move(codes);
        m_sorted = true;
    }

    std::optional<QStringView> find(Key key) const {
        const auto it = std::lower_bound(m_groups.begin(), m_groups.end(), key,
                                         [](const Group& g, const Key& k) { return g.key < k; });
        if (it == m_groups.end() || it->key != key)
            return std::nullopt;
        return QStringView(m_codes).mid(it->first, it->length);
    }

private:
    struct Group {
        Key key;
        quint32 first;
        quint16 length;
    };

    qsizetype m_room;
    std::vector<Group> m_groups;
    QString m_codes;
    bool m_sorted = true;
};

} // namespace files
