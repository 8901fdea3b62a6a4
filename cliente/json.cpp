// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "cliente/json.h"

#include <charconv>

namespace tarvelo::cliente {

namespace {

// Parses a JSON object by recursive descent, filling the value tree and, in the same pass, a
// compact copy of the text without the blanks between tokens. The reader's methods share one
// position and one compact string, and a failed parse undoes neither: the false result travels up
// and lerObjeto drops the whole document. In the other direction textoJson quotes a string as a
// JSON literal. Both directions use the same UTF-8 check and encoder, the reader refusing
// malformed bytes and the writer replacing them.
constexpr int profundidadeMaxima = 1024;

// Does not validate the code point, so callers must pass no surrogate and nothing above U+10FFFF.
// For U+00E9 the two-byte branch gives 0xC0 | 3 = C3, then 0x80 | 0x29 = A9.
void somarUtf8(std::string& saida, char32_t c) {
    if (c < 0x80) {
        saida += char(c);
    } else if (c < 0x800) {
        saida += char(0xC0 | (c >> 6));
        saida += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        saida += char(0xE0 | (c >> 12));
        saida += char(0x80 | ((c >> 6) & 0x3F));
        saida += char(0x80 | (c & 0x3F));
    } else {
        saida += char(0xF0 | (c >> 18));
        saida += char(0x80 | ((c >> 12) & 0x3F));
        saida += char(0x80 | ((c >> 6) & 0x3F));
        saida += char(0x80 | (c & 0x3F));
    }
}

// The length of the well-formed UTF-8 sequence at the start of `s` (no overlongs, no
// surrogates, nothing past U+10FFFF), or 0.
std::size_t sequenciaUtf8(std::string_view s) {
    const auto b = [&s](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const auto seguinte = [&](std::size_t i, unsigned char de = 0x80, unsigned char ate = 0xBF) {
        return i < s.size() && b(i) >= de && b(i) <= ate;
    };
    // Reads the first byte unchecked, so the view must not be empty; both callers test their
    // position against the end beforehand.
    const unsigned char c = b(0);
    if (c < 0x80) return 1;
    // C0 and C1 could only begin overlong forms of ASCII, so two-byte sequences start at C2.
    if (c >= 0xC2 && c <= 0xDF) return seguinte(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        // After E0, a second byte below A0 would encode a value under U+0800, which fits in two
        // bytes. After ED, one above 9F would fall in the surrogates from U+D800.
        const unsigned char de = c == 0xE0 ? 0xA0 : 0x80;
        const unsigned char ate = c == 0xED ? 0x9F : 0xBF;
        return seguinte(1, de, ate) && seguinte(2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        // After F0, a second byte below 90 would encode less than U+10000; after F4, one above 8F
        // would pass U+10FFFF.
        const unsigned char de = c == 0xF0 ? 0x90 : 0x80;
        const unsigned char ate = c == 0xF4 ? 0x8F : 0xBF;
        return seguinte(1, de, ate) && seguinte(2) && seguinte(3) ? 4 : 0;
    }
    return 0;
}

// Keeps a view of the text and a reference to the compact string, so both must outlive the reader.
class Leitor {
public:
    Leitor(std::string_view texto, std::string& compacto) : t_(texto), compacto_(compacto) {}

    std::optional<ObjetoJson> documento() {
        pularBrancos();
        if (!olhar('{')) return std::nullopt;
        ObjetoJson objeto;
        if (!lerObjeto(objeto, 1)) return std::nullopt;
        pularBrancos();
        // Only blanks may follow the closing brace; a second value after it fails the whole text.
        if (p_ != t_.size()) return std::nullopt;
        return objeto;
    }

private:
    bool olhar(char c) const { return p_ < t_.size() && t_[p_] == c; }

    void pularBrancos() {
        while (p_ < t_.size() && (t_[p_] == ' ' || t_[p_] == '\t' || t_[p_] == '\n' || t_[p_] == '\r')) ++p_;
    }

    // Takes `c` after any blanks, copying it to the compact text.
    bool tomar(char c) {
        pularBrancos();
        if (!olhar(c)) return false;
        ++p_;
        compacto_ += c;
        return true;
    }

    bool lerValor(ValorJson& v, int profundidade) {
        pularBrancos();
        if (p_ >= t_.size()) return false;
        const char c = t_[p_];
        if (c == '{') {
            auto objeto = std::make_shared<ObjetoJson>();
            // The opening brace was only looked at, not consumed, because lerObjeto takes it
            // itself and copies it to the compact text.
            if (!lerObjeto(*objeto, profundidade + 1)) return false;
            v.valor = std::move(objeto);
            return true;
        }
        if (c == '[') {
            ValorJson::Lista lista;
            if (!lerLista(lista, profundidade + 1)) return false;
            v.valor = std::move(lista);
            return true;
        }
        if (c == '"') {
            std::string s;
            if (!lerTexto(s)) return false;
            v.valor = std::move(s);
            return true;
        }
        for (const auto& [palavra, valor] : {std::pair<std::string_view, ValorJson>{"true", {true}},
                                             {"false", {false}},
                                             {"null", {ValorJson::Nulo{}}}}) {
            // Only the prefix is compared. For "truex" this takes "true", and the enclosing object
            // or list then fails on the x, where it needs a comma or its closing mark.
            if (t_.substr(p_, palavra.size()) == palavra) {
                p_ += palavra.size();
                compacto_ += palavra;
                v = valor;
                return true;
            }
        }
        return lerNumero(v);
    }

    bool lerObjeto(ObjetoJson& objeto, int profundidade) {
        // Objects and lists count toward the same depth, which bounds the recursion. The outermost
        // object is level 1, so level 1024 is still read and level 1025 fails.
        if (profundidade > profundidadeMaxima || !tomar('{')) return false;
        if (tomar('}')) return true;
        do {
            pularBrancos();
            std::string chave;
            if (!olhar('"') || !lerTexto(chave) || !tomar(':')) return false;
            ValorJson valor;
            if (!lerValor(valor, profundidade)) return false;
            // A repeated key keeps its last value in the tree, while the compact text still holds
            // every occurrence.
            objeto.insert_or_assign(std::move(chave), std::move(valor));
        } while (tomar(','));
        return tomar('}');
    }

    // A trailing comma fails: after it lerValor meets the closing bracket, which falls through to
    // lerNumero and is no digit.
    bool lerLista(ValorJson::Lista& lista, int profundidade) {
        if (profundidade > profundidadeMaxima || !tomar('[')) return false;
        if (tomar(']')) return true;
        do {
            ValorJson valor;
            if (!lerValor(valor, profundidade)) return false;
            lista.push_back(std::move(valor));
        } while (tomar(','));
        return tomar(']');
    }

    std::optional<unsigned> hex4() {
        if (t_.size() - p_ < 4) return std::nullopt;
        unsigned valor = 0;
        const auto [fim, erro] = std::from_chars(t_.data() + p_, t_.data() + p_ + 4, valor, 16);
        // from_chars succeeds on a shorter run of digits, so the end is checked too: "12G4" stops
        // after two and is refused.
        if (erro != std::errc{} || fim != t_.data() + p_ + 4) return std::nullopt;
        p_ += 4;
        return valor;
    }

    // At the opening quote; the string's own text goes to the compact text unchanged.
    bool lerTexto(std::string& s) {
        const std::size_t inicio = p_++;
        while (p_ < t_.size() && t_[p_] != '"') {
            const auto c = static_cast<unsigned char>(t_[p_]);
            // Control characters must arrive escaped; a raw tab or newline inside a string fails
            // the parse.
            if (c < 0x20) return false;
            if (c != '\\') {
                const std::size_t n = sequenciaUtf8(t_.substr(p_));
                if (n == 0) return false;
                s.append(t_.substr(p_, n));
                p_ += n;
                continue;
            }
            if (++p_ >= t_.size()) return false;
            const char e = t_[p_++];
            switch (e) {
                case '"': s += '"'; break;
                case '\\': s += '\\'; break;
                case '/': s += '/'; break;
                case 'b': s += '\b'; break;
                case 'f': s += '\f'; break;
                case 'n': s += '\n'; break;
                case 'r': s += '\r'; break;
                case 't': s += '\t'; break;
                case 'u': {
                    const auto alto = hex4();
                    if (!alto) return false;
                    char32_t ponto = *alto;
                    if (ponto >= 0xD800 && ponto <= 0xDBFF && t_.substr(p_, 2) == "\\u") {
                        const std::size_t antes = p_;
                        p_ += 2;
                        const auto baixo = hex4();
                        if (!baixo) return false;
                        if (*baixo >= 0xDC00 && *baixo <= 0xDFFF)
                            ponto = 0x10000 + ((ponto - 0xD800) << 10) + (*baixo - 0xDC00);
                        else
                            p_ = antes;
                    }
                    // A surrogate left alone stands for no character.
                    if (ponto >= 0xD800 && ponto <= 0xDFFF) ponto = 0xFFFD;
                    somarUtf8(s, ponto);
                    break;
                }
                default: return false;
            }
        }
        if (p_ >= t_.size()) return false;
        ++p_;
        compacto_.append(t_.substr(inicio, p_ - inicio));
        return true;
    }

    bool lerNumero(ValorJson& v) {
        const std::size_t inicio = p_;
        const auto digito = [this] { return p_ < t_.size() && t_[p_] >= '0' && t_[p_] <= '9'; };
        const auto digitos = [&] {
            if (!digito()) return false;
            while (digito()) ++p_;
            return true;
        };
        if (olhar('-')) ++p_;
        // A leading zero ends the integer part. In "012" the number is 0, and the caller then
        // fails on the 1.
        if (olhar('0'))
            ++p_;
        else if (!digitos())
            return false;
        if (olhar('.')) {
            ++p_;
            if (!digitos()) return false;
        }
        if (olhar('e') || olhar('E')) {
            ++p_;
            if (olhar('+') || olhar('-')) ++p_;
            if (!digitos()) return false;
        }
        // The number stays as it was spelled, so no digits are lost to rounding and conversion
        // waits until it is asked for.
        v.valor = ValorJson::Numero{std::string(t_.substr(inicio, p_ - inicio))};
        compacto_.append(t_.substr(inicio, p_ - inicio));
        return true;
    }

    std::string_view t_;
    std::string& compacto_;
    std::size_t p_ = 0;
};

}  // namespace

bool ValorJson::verdadeiro() const {
    const bool* b = std::get_if<bool>(&valor);
    return b != nullptr && *b;
}

// Converts only when the whole spelling is an integer that fits 64 bits: "42" gives 42, while
// "1.5" and "1e3" stop at the point or the e and give nothing, as does a value out of range.
std::optional<std::int64_t> ValorJson::inteiro() const {
    const Numero* n = std::get_if<Numero>(&valor);
    if (n == nullptr) return std::nullopt;
    std::int64_t i = 0;
    const auto [fim, erro] = std::from_chars(n->texto.data(), n->texto.data() + n->texto.size(), i);
    if (erro != std::errc{} || fim != n->texto.data() + n->texto.size()) return std::nullopt;
    return i;
}

// Null means either that this value is no object or that the key is absent. Otherwise the pointer
// leads into the stored map and is good only while that entry exists.
const ValorJson* ValorJson::membro(std::string_view chave) const {
    const auto* objeto = std::get_if<std::shared_ptr<ObjetoJson>>(&valor);
    if (objeto == nullptr) return nullptr;
    const auto achado = (*objeto)->find(chave);
    return achado == (*objeto)->end() ? nullptr : &achado->second;
}

std::optional<DocumentoJson> lerObjeto(std::string_view texto) {
    DocumentoJson documento;
    Leitor leitor(texto, documento.compacto);
    std::optional<ObjetoJson> objeto = leitor.documento();
    if (!objeto) return std::nullopt;
    documento.objeto = std::move(*objeto);
    return documento;
}

std::string textoJson(std::string_view texto) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string saida = "\"";
    for (std::size_t i = 0; i < texto.size();) {
        const auto c = static_cast<unsigned char>(texto[i]);
        const std::size_t n = sequenciaUtf8(texto.substr(i));
        if (n == 0) {
            // Each malformed byte becomes one U+FFFD and the scan moves a single byte on, so valid
            // text after it survives: a, FF, b comes out as a, U+FFFD, b.
            somarUtf8(saida, 0xFFFD);
            ++i;
            continue;
        }
        if (c == '"' || c == '\\') {
            saida += '\\';
            saida += char(c);
        } else if (c == '\b') {
            saida += "\\b";
        } else if (c == '\f') {
            saida += "\\f";
        } else if (c == '\n') {
            saida += "\\n";
        } else if (c == '\r') {
            saida += "\\r";
        } else if (c == '\t') {
            saida += "\\t";
        } else if (c < 0x20) {
            saida += "\\u00";
            saida += hex[c >> 4];
            saida += hex[c & 0xF];
        } else {
            // Multi-byte sequences are copied whole and unescaped, already checked above; the
            // escaped cases are all single bytes, so the step by n fits both.
            saida.append(texto.substr(i, n));
        }
        i += n;
    }
    saida += '"';
    return saida;
}

}  // namespace tarvelo::cliente
