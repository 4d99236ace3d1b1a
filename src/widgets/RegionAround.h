#pragma once
// A rectangle less another inside it, worked out again only when either changes: the photo
// windows' fills around their photos ask for it on every repaint, and a region is made in memory
// of its own each time.

#include <QRect>
#include <QRegion>

namespace hookelab {

class RegionAround {
public:
    const QRegion& of(const QRect& outer, const QRect& inner) {
        if (!m_known || outer != m_outer || inner != m_inner) {
            m_region = QRegion(outer) - inner;
            m_outer = outer;
            m_inner = inner;
            m_known = true;
        }
        return m_region;
    }

private:
    QRegion m_region;
    QRect m_outer;
    QRect m_inner;
    bool m_known = false;
};

} // namespace hookelab
