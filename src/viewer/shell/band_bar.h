#pragma once

#include <QList>
#include <QWidget>

class QHBoxLayout;
class QToolBar;

namespace lumipane {

// Tool bars side by side in one row as bands; a double click on a band maximises it: it takes
// the row and the other bands shrink to their arrows. Another double click restores them.
class BandBar : public QWidget
{
    Q_OBJECT
public:
    explicit BandBar(QWidget *parent = nullptr);

    void addBand(QToolBar *band);
    // No band: every band at its own width.
    void maximizeBand(QToolBar *band);
    QToolBar *maximizedBand() const { return m_maximized; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QHBoxLayout *m_layout;
    QList<QToolBar *> m_bands;
    QToolBar *m_maximized = nullptr;
};

} // namespace lumipane
