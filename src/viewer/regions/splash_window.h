#pragma once

#include <QImage>
#include <QWidget>

#include "viewer/regions/external_region.h"
#include "viewer/regions/form_region.h"

namespace lumipane {

class Prompts;

// The picture of the splash window: a figure on pure white, 346 × 429.
QImage splashPicture();

// The borderless window shown while the viewer starts, cut to the figure of its picture.
class SplashWindow : public QWidget
{
public:
    explicit SplashWindow(Prompts &prompts);

    const FormRegion &formRegion() const { return m_formRegion; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    FormRegion m_formRegion;
    PictureRegion m_outline;
    // The picture with its white made transparent, for desktops that draw windows with
    // transparency as well as by their mask.
    QImage m_shown;
};

// Shows the splash window, lets it paint, holds it for two seconds and closes it.
void showSplashScreen(Prompts &prompts);

} // namespace lumipane
