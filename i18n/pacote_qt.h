// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/pacote.h"

namespace tarvelo {

// Texts from the translators installed on the application, context "tarvelo" (keys and
// results UTF-8). With no translator, or none that knows a key, the key itself comes back.
class PacoteQt final : public Pacote {
public:
    std::string traduzir(std::string_view chave) const override;
};

}  // namespace tarvelo
