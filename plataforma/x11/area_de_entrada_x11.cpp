// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/x11/area_de_entrada_x11.h"

#include <QGuiApplication>
#include <QRegion>
#include <QWidget>

#include <xcb/shape.h>
#include <xcb/xfixes.h>

#include <cmath>
#include <vector>

namespace tarvelo::x11 {

bool AreaDeEntradaX11::definir(QWidget& janela, const QRegion& regiao) {
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 != nullptr ? x11->connection() : nullptr;
    if (c == nullptr || janela.windowHandle() == nullptr || !janela.testAttribute(Qt::WA_WState_Created)) return false;
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(c, &xcb_xfixes_id);
    if (xfixes == nullptr || !xfixes->present) return false;
    // The server counts in device pixels.
    const double escala = janela.devicePixelRatioF();
    std::vector<xcb_rectangle_t> retangulos;
    for (const QRect& r : regiao) {
        const int x0 = int(std::floor(r.left() * escala));
        const int y0 = int(std::floor(r.top() * escala));
        const int x1 = int(std::ceil((r.left() + r.width()) * escala));
        const int y1 = int(std::ceil((r.top() + r.height()) * escala));
        retangulos.push_back({std::int16_t(x0), std::int16_t(y0), std::uint16_t(x1 - x0), std::uint16_t(y1 - y0)});
    }
    const xcb_xfixes_region_t area = xcb_generate_id(c);
    xcb_xfixes_create_region(c, area, std::uint32_t(retangulos.size()), retangulos.data());
    xcb_xfixes_set_window_shape_region(c, xcb_window_t(janela.winId()), XCB_SHAPE_SK_INPUT, 0, 0, area);
    xcb_xfixes_destroy_region(c, area);
    xcb_flush(c);
    return true;
}

}  // namespace tarvelo::x11
