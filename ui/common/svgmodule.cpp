// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// The SVG module: the one part of the program that needs Qt's SVG library, loaded when a picture
// is first drawn from its SVG (ui/common/modules.h).
#include "ui/common/svgimage.h"

#include <QSvgRenderer>

namespace dunex::ui {

class SvgModulePlugin : public QObject, public SvgDrawing
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "de.orvel.dunex.SvgDrawing/1.0")
    Q_INTERFACES(dunex::ui::SvgDrawing)

public:
    QImage render(const QString &file, QSize pixelSize) const override
    {
        return renderSvgImage(file, pixelSize);
    }

    QSize defaultSize(const QString &file) const override
    {
        return QSvgRenderer(file).defaultSize();
    }
};

} // namespace dunex::ui

#include "svgmodule.moc"
