#pragma once

#include <QProgressBar>

namespace setup {

// A progress gauge: a lime bar on black, its percentage drawn black on the bar and lime beside it.
class Gauge : public QProgressBar
{
    Q_OBJECT
public:
    explicit Gauge(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace setup
