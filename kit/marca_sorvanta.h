// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QSvgRenderer;

namespace tarvelo {

// The maker's brand mark, drawn from vector artwork at whatever size it is shown.
namespace MarcaSorvanta {

// Width over height.
inline constexpr double proporcao = 4.387;

// For light backgrounds and for dark ones. Built-in artwork that does not load is a fatal
// error: it can only mean a broken build.
QSvgRenderer& clara();
QSvgRenderer& negativa();

}  // namespace MarcaSorvanta

}  // namespace tarvelo
