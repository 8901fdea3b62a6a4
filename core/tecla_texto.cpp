// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "tecla_texto.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <array>
#include <limits>
#include <string_view>
#include <utility>

namespace tarvelo::TeclaTexto {

namespace {

constexpr std::uint16_t codigoEspaco = 49;

// Modifiers as Linux keyboards print them, always in this order, each followed by "+":
// the key's name comes right after ("Ctrl+Shift+T").
std::string nomes(Modificadores modificadores) {
    static constexpr std::array<std::pair<Modificadores, std::string_view>, 4> ordem{{
        {Modificadores::control, "Ctrl"},
        {Modificadores::option, "Alt"},
        {Modificadores::shift, "Shift"},
        {Modificadores::command, "Super"},
    }};
    std::string texto;
    for (const auto& [membro, nome] : ordem) {
        if (!modificadores.contem(membro)) continue;
        texto += nome;
        texto += '+';
    }
    return texto;
}

// Walks the code points of UTF-8 text; false on ill-formed bytes or when `recusar` refuses one.
template <typename Recusar>
bool percorrer(std::string_view texto, Recusar recusar) {
    if (texto.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return false;
    const auto tamanho = static_cast<std::int32_t>(texto.size());
    std::int32_t i = 0;
    while (i < tamanho) {
        UChar32 c;
        U8_NEXT(texto.data(), i, tamanho, c);
        if (c < 0 || recusar(c)) return false;
    }
    return true;
}

// Typed text shows only when it is well-formed and holds no control character: Return, Tab,
// Escape and friends type one, and the event tap also reports odd bytes from some input methods.
bool mostravel(std::string_view digitado) {
    return !digitado.empty() && percorrer(digitado, [](UChar32 c) { return u_charType(c) == U_CONTROL_CHAR; });
}

// Locale-independent, so a Turkish session still shows "I" for the i key.
std::string maiusculas(std::string_view base) {
    if (!percorrer(base, [](UChar32) { return false; })) return {};
    auto texto = icu::UnicodeString::fromUTF8(icu::StringPiece(base.data(), static_cast<std::int32_t>(base.size())));
    texto.toUpper(icu::Locale::getRoot());
    std::string resultado;
    texto.toUTF8String(resultado);
    return resultado;
}

}  // namespace

const std::unordered_map<std::uint16_t, std::string>& especiais() {
    // Keys whose usual symbol a Linux keyboard does not print show the name it prints.
    static const std::unordered_map<std::uint16_t, std::string> tabela{
        {53, "Esc"}, {36, "↩"},   {76, "↩"},   {48, "⇥"},   {51, "⌫"},   {117, "Del"}, {123, "←"},
        {124, "→"},  {125, "↓"},  {126, "↑"},  {115, "Home"}, {119, "End"}, {116, "PgUp"}, {121, "PgDn"},
        {122, "F1"}, {120, "F2"}, {99, "F3"},  {118, "F4"}, {96, "F5"},  {97, "F6"},  {98, "F7"},
        {100, "F8"}, {101, "F9"}, {109, "F10"}, {103, "F11"}, {111, "F12"}, {105, "F13"}, {107, "F14"},
        {113, "F15"}, {106, "F16"}, {64, "F17"}, {79, "F18"}, {80, "F19"}, {90, "F20"},
    };
    return tabela;
}

const std::unordered_set<std::uint16_t>& atalhosDoApp() {
    static const std::unordered_set<std::uint16_t> codigos{37, 15, 17, 16, 4};
    return codigos;
}

bool letraDeAtalhoDoApp(const std::string& base) {
    if (base.size() != 1) return false;
    const char letra = base[0] >= 'A' && base[0] <= 'Z' ? char(base[0] - 'A' + 'a') : base[0];
    return std::string_view("lrtyh").find(letra) != std::string_view::npos;
}

Leitura ler(const Tecla& tecla, Modo modo, const Pacote& pacote) {
    const Modificadores mods = tecla.modificadores;
    if (mods == Modificadores::deAtalho && (atalhosDoApp().contains(tecla.codigo) || letraDeAtalhoDoApp(tecla.base)))
        return Leitura::nada();

    const auto& tabela = especiais();
    const auto achado = tabela.find(tecla.codigo);
    const std::string* simbolo = achado == tabela.end() ? nullptr : &achado->second;

    if (mods.contemAlgum(Modificadores::deAtalho)) {
        std::string nome = simbolo                          ? *simbolo
                           : tecla.codigo == codigoEspaco ? localizado(pacote, "Espaço")
                                                          : maiusculas(tecla.base);
        if (nome.empty()) return Leitura::nada();
        return Leitura::atalho(nomes(mods) + nome);
    }
    if (simbolo) {
        return Leitura::atalho(mods.contem(Modificadores::shift) ? nomes(Modificadores::shift) + *simbolo : *simbolo);
    }
    if (modo == Modo::tudo && mostravel(tecla.digitado)) return Leitura::texto(tecla.digitado);
    return Leitura::nada();
}

}  // namespace tarvelo::TeclaTexto
