// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/pacote.h"

#include <set>
#include <string>
#include <string_view>

namespace tarvelo::teste {

// A package that notes every key it is asked for, so that a check of the translations
// follows the keys the code really uses.
class PacoteQueAnota final : public Pacote {
public:
    std::string traduzir(std::string_view chave) const override {
        chaves.emplace(chave);
        return std::string(chave);
    }
    mutable std::set<std::string, std::less<>> chaves;
};

}  // namespace tarvelo::teste
