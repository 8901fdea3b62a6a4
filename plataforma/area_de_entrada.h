// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QRegion;
class QWidget;

namespace tarvelo {

// Where a window of ours takes the pointer. Qt sets that area only when a window stops being
// click-through, to the size the window had at that moment, and never again: a window that is
// given another size afterwards takes clicks in part of itself only.
class AreaDeEntrada {
public:
    virtual ~AreaDeEntrada() = default;
    // From now on `janela` (shown) takes the pointer in `regiao`, in its own coordinates, and
    // lets it through to what lies below everywhere else. False, with nothing changed, where
    // the platform cannot: Qt's own area then stands.
    virtual bool definir(QWidget& janela, const QRegion& regiao) = 0;
};

}  // namespace tarvelo
