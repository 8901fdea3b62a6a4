// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/teclas/desenho_balao.h"

#include "core/tecla_texto.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextCharFormat>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <tuple>

namespace tarvelo::DesenhoBalao {

namespace {

QString qtexto(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

const QFontMetricsF& medidas(double pontos) {
    static std::map<double, QFontMetricsF> cache;
    auto achado = cache.find(pontos);
    if (achado == cache.end()) achado = cache.emplace(pontos, QFontMetricsF(fonte(pontos))).first;
    return achado->second;
}

double raioDe(double pontos) { return 0.45 * pontos; }

// The shadow and the capsule, as the balloon shows them on a transparent ground.
void pintarFundo(QPainter& painter, double pontos, const QRectF& em, bool comSombra) {
    const double raio = raioDe(pontos);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    if (comSombra) {
        // Black at 0.35 in all, 2 below the capsule, blurred over 8: rings that fade outwards.
        constexpr int passos = 8;
        for (int i = passos; i >= 1; --i) {
            const double d = double(i);
            painter.setBrush(QColor(0, 0, 0, int(std::lround(255 * 0.35 / passos))));
            painter.drawRoundedRect(em.translated(0, 2).adjusted(-d, -d, d, d), raio + d, raio + d);
        }
        // The capsule's own area is cleared before it is filled, so the shadow never darkens it.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setBrush(Qt::transparent);
        painter.drawRoundedRect(em, raio, raio);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    painter.setBrush(QColor(0, 0, 0, int(std::lround(255 * 0.75))));
    painter.drawRoundedRect(em, raio, raio);
    painter.restore();
}

// Where the balloon goes on the device: the capsule and the start of each label's baseline
// on whole device pixels, so that what was painted before can be copied there as it is.
// Only when the painter just scales (the same both ways) and moves.
struct Disposicao {
    double escala = 1;
    QRect capsula;
    std::array<QPoint, 8> canetas{};
};

std::optional<Disposicao> dispor(const QPainter& painter, const std::vector<std::string>& rotulos, double pontos,
                                 const QRectF& em, const std::vector<double>& larguras) {
    const QTransform dispositivo = painter.deviceTransform();
    if (dispositivo.type() > QTransform::TxScale || rotulos.size() > Disposicao{}.canetas.size()) return std::nullopt;
    const double escala = dispositivo.m11();
    if (!(escala > 0) || escala != dispositivo.m22()) return std::nullopt;
    const QRectF d = dispositivo.mapRect(em);
    if (!(std::abs(d.left()) < 1e6 && std::abs(d.top()) < 1e6 && d.width() < 1e6 && d.height() < 1e6))
        return std::nullopt;
    Disposicao r;
    r.escala = escala;
    const int esquerda = int(std::lround(d.left()));
    const int topo = int(std::lround(d.top()));
    r.capsula = QRect(esquerda, topo, int(std::lround(d.right())) - esquerda, int(std::lround(d.bottom())) - topo);
    const QFontMetricsF& m = medidas(pontos);
    // Centred on the capsule's middle line, as the measured line box.
    const double linhaDeBase = em.center().y() - m.height() / 2 + m.ascent();
    double x = em.left() + 0.6 * pontos;
    for (std::size_t i = 0; i < rotulos.size(); ++i) {
        const QPointF p = dispositivo.map(QPointF(x, linhaDeBase));
        r.canetas[i] = QPoint(int(std::lround(p.x())), int(std::lround(p.y())));
        x += larguras[i] + 0.8 * pontos;
    }
    return r;
}

// Paints in device pixels while it lives: copies are then plain blits.
class EmPixels {
public:
    explicit EmPixels(QPainter& painter) : painter_(painter) {
        painter_.save();
        painter_.setWorldTransform(painter_.deviceTransform().inverted() * painter_.worldTransform());
    }
    ~EmPixels() { painter_.restore(); }
    EmPixels(const EmPixels&) = delete;
    EmPixels& operator=(const EmPixels&) = delete;

private:
    QPainter& painter_;
};

// A label laid out on one line as drawText would lay it out in that direction.
struct Linha {
    QList<QGlyphRun> glifos;
    double ascendente = 0;
    double avanco = 0;
};

// The symbols of the special keys (↩ ⇥ ⌫ and the arrows): fonts draw most of them at the size
// of a small letter, and beside "Ctrl+" they would look smaller than the letters around them.
bool simboloDeTecla(QChar c) {
    static const std::vector<QChar> simbolos = [] {
        std::vector<QChar> s;
        for (const auto& [codigo, nome] : TeclaTexto::especiais()) {
            const QString t = qtexto(nome);
            if (t.size() == 1 && t[0].unicode() > 0x7f && std::find(s.begin(), s.end(), t[0]) == s.end())
                s.push_back(t[0]);
        }
        return s;
    }();
    return std::find(simbolos.begin(), simbolos.end(), c) != simbolos.end();
}

bool temSimbolo(const QString& texto) { return std::any_of(texto.begin(), texto.end(), simboloDeTecla); }

// The ink of `texto` laid out alone in `fonte`, from its pen on the baseline.
QRectF tintaDe(const QString& texto, const QFont& fonte) {
    QTextLayout layout(texto, fonte);
    layout.beginLayout();
    QTextLine linha = layout.createLine();
    layout.endLayout();
    if (!linha.isValid()) return {};
    QRectF tinta;
    for (const QGlyphRun& g : layout.glyphRuns()) {
        const QRawFont f = g.rawFont();
        const QList<quint32> indices = g.glyphIndexes();
        const QList<QPointF> posicoes = g.positions();
        for (qsizetype i = 0; i < indices.size(); ++i)
            tinta |= f.pathForGlyph(indices[i]).boundingRect().translated(posicoes[i] - QPointF(0, linha.ascent()));
    }
    return tinta;
}

// A symbol drawn as tall as the capital letters and level with them: its font size, and how
// far it moves down (y down) from the baseline.
struct Simbolo {
    QFont fonte;
    double abaixo = 0;
    bool mudado = false;
};

const Simbolo& simbolo(QChar c, double pontos) {
    static std::map<std::pair<double, char16_t>, Simbolo> cache;
    const auto chave = std::make_pair(pontos, c.unicode());
    auto achado = cache.find(chave);
    if (achado != cache.end()) return achado->second;
    Simbolo s;
    s.fonte = fonte(pontos);
    const QRectF tinta = tintaDe(QString(c), s.fonte);
    double maiuscula = QFontMetricsF(s.fonte).capHeight();
    if (!(maiuscula > 0)) maiuscula = tintaDe(QStringLiteral("H"), s.fonte).height();
    if (tinta.height() > 0 && maiuscula > 0) {
        const double escala = std::clamp(maiuscula / tinta.height(), 0.75, 2.0);
        const int pixels = std::max(1, int(std::lround(s.fonte.pixelSize() * escala)));
        if (pixels != s.fonte.pixelSize()) {
            s.fonte.setPixelSize(pixels);
            const QRectF nova = tintaDe(QString(c), s.fonte);
            s.abaixo = std::round(-maiuscula / 2 - nova.center().y());
            s.mudado = true;
        }
    }
    return cache.emplace(chave, s).first->second;
}

Linha disporLinha(const QString& texto, double pontos, Qt::LayoutDirection direcao) {
    QTextLayout layout(texto, fonte(pontos));
    QTextOption opcao;
    opcao.setWrapMode(QTextOption::NoWrap);
    opcao.setTextDirection(direcao);
    layout.setTextOption(opcao);
    // Each symbol in a size of its own; every other character as the text runs.
    std::vector<std::pair<int, const Simbolo*>> simbolos;
    QList<QTextLayout::FormatRange> formatos;
    for (int i = 0; i < texto.size(); ++i) {
        if (!simboloDeTecla(texto[i])) continue;
        const Simbolo& s = simbolo(texto[i], pontos);
        if (!s.mudado) continue;
        simbolos.emplace_back(i, &s);
        QTextLayout::FormatRange f;
        f.start = i;
        f.length = 1;
        f.format.setFont(s.fonte, QTextCharFormat::FontPropertiesAll);
        formatos.append(f);
    }
    layout.setFormats(formatos);
    layout.beginLayout();
    QTextLine linha = layout.createLine();
    layout.endLayout();
    if (!linha.isValid()) return {};
    if (simbolos.empty()) return {layout.glyphRuns(), linha.ascent(), linha.horizontalAdvance()};
    QList<QGlyphRun> glifos;
    int inicio = 0;
    const auto juntar = [&](int de, int ate) {
        if (ate > de) glifos.append(layout.glyphRuns(de, ate - de));
    };
    for (const auto& [i, s] : simbolos) {
        juntar(inicio, i);
        for (QGlyphRun g : layout.glyphRuns(i, 1)) {
            QList<QPointF> posicoes = g.positions();
            for (QPointF& p : posicoes) p.ry() += s->abaixo;
            g.setPositions(posicoes);
            g.setBoundingRect(g.boundingRect().translated(0, s->abaixo));
            glifos.append(g);
        }
        inicio = i + 1;
    }
    juntar(inicio, int(texto.size()));
    return {glifos, linha.ascent(), linha.horizontalAdvance()};
}

// Whether the text reads the same in a left-to-right paragraph as in one of its own
// direction: nothing in it runs right to left.
bool soEsquerdaParaDireita(const QString& texto) {
    for (const QChar c : texto) {
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
            return false;
        default:
            break;
        }
    }
    return true;
}

// The labels of the last few shows, laid out once and painted once per scale: while
// typing, a key changes one label and the others are shown again as they were. A label's
// picture is white text on transparent, its pen at a whole pixel.
class Rotulos {
public:
    struct Rotulo {
        std::string texto;
        double pontos = -1;
        double largura = 0;
        // Laid out in the text's own direction, as it is measured.
        Linha linha;
        bool soEsquerdaParaDireita = true;
        QImage imagem;
        double escala = 0;
        Qt::LayoutDirection direcao = Qt::LayoutDirectionAuto;
        // From the pen to the picture's top-left corner, in device pixels.
        QPoint origem;
        std::uint64_t uso = 0;
    };

    Rotulo& achar(const std::string& texto, double pontos) {
        ++relogio_;
        Rotulo* velho = &rotulos_[0];
        for (Rotulo& r : rotulos_) {
            if (r.pontos == pontos && r.texto == texto) {
                r.uso = relogio_;
                return r;
            }
            if (r.uso < velho->uso) velho = &r;
        }
        const QString t = qtexto(texto);
        velho->texto = texto;
        velho->pontos = pontos;
        velho->linha = disporLinha(t, pontos, Qt::LayoutDirectionAuto);
        velho->largura = velho->linha.avanco;
        velho->soEsquerdaParaDireita = soEsquerdaParaDireita(t);
        velho->imagem = QImage();
        velho->escala = 0;
        velho->uso = relogio_;
        return *velho;
    }

    // The direction is the painter's, as drawText would take it.
    static const QImage& imagem(Rotulo& r, double escala, Qt::LayoutDirection direcao) {
        if (r.escala == escala && r.direcao == direcao && !r.imagem.isNull()) return r.imagem;
        // Laid out again only when the painter's direction changes how it reads.
        const bool comoMedido = direcao == Qt::LayoutDirectionAuto ||
                                (direcao == Qt::LeftToRight && r.soEsquerdaParaDireita);
        const Linha linha = comoMedido ? r.linha : disporLinha(qtexto(r.texto), r.pontos, direcao);
        const QFontMetricsF& m = medidas(r.pontos);
        // The ink may reach beyond the advance and the line; a pixel more for antialiasing.
        QRectF tinta(0, -m.ascent(), r.largura, m.height());
        for (const QGlyphRun& g : linha.glifos) tinta |= g.boundingRect().translated(0, -linha.ascendente);
        const int x0 = int(std::floor(tinta.left() * escala)) - 1;
        const int y0 = int(std::floor(tinta.top() * escala)) - 1;
        const int x1 = int(std::ceil(tinta.right() * escala)) + 1;
        const int y1 = int(std::ceil(tinta.bottom() * escala)) + 1;
        r.imagem = QImage(std::max(1, x1 - x0), std::max(1, y1 - y0), QImage::Format_ARGB32_Premultiplied);
        r.imagem.fill(Qt::transparent);
        r.origem = QPoint(x0, y0);
        r.escala = escala;
        r.direcao = direcao;
        QPainter p(&r.imagem);
        p.translate(-x0, -y0);
        p.scale(escala, escala);
        p.setPen(Qt::white);
        for (const QGlyphRun& g : linha.glifos) p.drawGlyphRun(QPointF(0, -linha.ascendente), g);
        return r.imagem;
    }

private:
    // Three labels shown, three more just gone or measured for fitting, and room for a few.
    std::array<Rotulo, 12> rotulos_;
    std::uint64_t relogio_ = 0;
};

Rotulos& rotulos() {
    static Rotulos r;
    return r;
}

// The capsule and its shadow cost a dozen antialiased fills, and Qt spreads a fill of that
// many spans over its thread pool and waits for it: far dearer than the fill itself. So a
// short capsule is painted once per height, scale and font size, and each show copies its
// two rounded ends into place. Between the ends every column of a capsule is the same: a
// stack of runs of one colour each (the shadow's rows, the capsule's fill), laid down as
// plain fills on the cleared ground.
class Fundos {
public:
    // In device pixels, onto a transparent ground. False when the capsule is too short to
    // have a middle between its ends.
    bool desenhar(QPainter& painter, double pontos, const QRect& c, double escala, bool comSombra) {
        const int ponta = int(std::ceil(raioDe(pontos) * escala)) + 2;
        if (c.height() <= 0 || c.height() > 4096 || c.width() < 2 * ponta) return false;
        const Fundo& f = fundo({pontos, escala, c.height(), comSombra}, ponta);
        if (!f.faixasExatas) return false;
        const int margem = f.margem;
        const int altura = f.imagem.height();
        const int topo = c.top() - margem;
        painter.drawImage(QPointF(c.left() - margem, topo), f.imagem, QRectF(0, 0, margem + ponta, altura));
        const int fimDoMeio = c.left() + c.width() - ponta;
        painter.drawImage(QPointF(fimDoMeio, topo), f.imagem,
                          QRectF(f.imagem.width() - margem - ponta, 0, margem + ponta, altura));
        const int meio = fimDoMeio - (c.left() + ponta);
        if (meio > 0) {
            painter.save();
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            for (const Faixa& faixa : f.faixas)
                painter.fillRect(QRect(c.left() + ponta, topo + faixa.y, meio, faixa.altura), faixa.cor);
            painter.restore();
        }
        return true;
    }

private:
    using Chave = std::tuple<double, double, int, bool>;

    // Rows of the middle that share one colour.
    struct Faixa {
        int y;
        int altura;
        QColor cor;
    };

    struct Fundo {
        QImage imagem;
        int margem = 0;
        std::vector<Faixa> faixas;
        // Every colour of the middle is one a fill lays down exactly.
        bool faixasExatas = false;
    };

    const Fundo& fundo(const Chave& chave, int ponta) {
        auto achado = fundos_.find(chave);
        if (achado != fundos_.end()) return achado->second;
        // One per size and scale in use; a few at most, unless screens keep changing.
        if (fundos_.size() >= 8) fundos_.clear();
        Fundo& f = fundos_[chave];
        const auto [pontos, escala, altura, comSombra] = chave;
        f.margem = int(std::ceil(DesenhoBalao::margem * escala));
        // The two ends and a few columns of middle between them.
        const int largura = 2 * ponta + 8;
        f.imagem = QImage(largura + 2 * f.margem, altura + 2 * f.margem, QImage::Format_ARGB32_Premultiplied);
        f.imagem.fill(Qt::transparent);
        {
            QPainter p(&f.imagem);
            p.scale(escala, escala);
            pintarFundo(p, pontos, QRectF(f.margem / escala, f.margem / escala, largura / escala, altura / escala),
                        comSombra);
        }
        f.faixasExatas = true;
        const int x = f.imagem.width() / 2;
        for (int y = 0; y < f.imagem.height(); ++y) {
            const QRgb pixel = f.imagem.pixel(x, y);
            if (qAlpha(pixel) == 0) continue;
            const QColor cor = QColor::fromRgba(qUnpremultiply(pixel));
            if (qPremultiply(cor.rgba()) != pixel) f.faixasExatas = false;
            if (!f.faixas.empty() && f.faixas.back().y + f.faixas.back().altura == y && f.faixas.back().cor == cor) {
                ++f.faixas.back().altura;
            } else {
                f.faixas.push_back({y, 1, cor});
            }
        }
        return f;
    }

    std::map<Chave, Fundo> fundos_;
};

Fundos& fundos() {
    static Fundos f;
    return f;
}

std::vector<double>& larguras(const std::vector<std::string>& rotulos, double pontos) {
    static std::vector<double> l;
    l.clear();
    for (const std::string& r : rotulos) l.push_back(DesenhoBalao::rotulos().achar(r, pontos).largura);
    return l;
}

}  // namespace

const QFont& fonte(double pontos) {
    // Built once per size: a key press only measures and draws.
    static std::map<double, QFont> cache;
    auto achado = cache.find(pontos);
    if (achado == cache.end()) {
        QFont f = QGuiApplication::font();
        f.setPixelSize(std::max(1, int(std::lround(pontos))));
        f.setWeight(QFont::Medium);
        achado = cache.emplace(pontos, f).first;
    }
    return achado->second;
}

QSizeF tamanhoBalao(const std::vector<std::string>& rotulos, double pontos) {
    const QFontMetricsF& m = medidas(pontos);
    double soma = 0;
    for (const std::string& r : rotulos) soma += DesenhoBalao::rotulos().achar(r, pontos).largura;
    const double n = double(rotulos.size());
    const double largura = std::ceil(soma + std::max(n - 1, 0.0) * 0.8 * pontos + 1.2 * pontos);
    const double altura = std::ceil(std::ceil(m.height()) + 0.7 * pontos);
    return {largura, altura};
}

void desenhar(QPainter& painter, const std::vector<std::string>& rotulos, double pontos, const QRectF& em,
              bool comSombra) {
    const std::optional<Disposicao> d = dispor(painter, rotulos, pontos, em, larguras(rotulos, pontos));
    if (!d) return desenharSemGuardar(painter, rotulos, pontos, em, comSombra);
    EmPixels emPixels(painter);
    if (!fundos().desenhar(painter, pontos, d->capsula, d->escala, comSombra)) {
        painter.save();
        painter.scale(d->escala, d->escala);
        const QRectF c = QRectF(d->capsula);
        pintarFundo(painter, pontos, QRectF(c.topLeft() / d->escala, c.size() / d->escala), comSombra);
        painter.restore();
    }
    for (std::size_t i = 0; i < rotulos.size(); ++i) {
        Rotulos::Rotulo& r = DesenhoBalao::rotulos().achar(rotulos[i], pontos);
        const QImage& imagem = Rotulos::imagem(r, d->escala, painter.layoutDirection());
        painter.drawImage(d->canetas[i] + r.origem, imagem);
    }
}

void desenharSemGuardar(QPainter& painter, const std::vector<std::string>& rotulos, double pontos, const QRectF& em,
                        bool comSombra) {
    const QFontMetricsF& m = medidas(pontos);
    std::vector<double> l;
    for (const std::string& r : rotulos) {
        const QString t = qtexto(r);
        l.push_back(temSimbolo(t) ? disporLinha(t, pontos, painter.layoutDirection()).avanco : m.horizontalAdvance(t));
    }
    painter.save();
    painter.setFont(fonte(pontos));
    painter.setPen(Qt::white);
    // A label with a symbol of a special key has its symbol in a size of its own.
    const auto escrever = [&](QPointF caneta, const std::string& rotulo) {
        const QString t = qtexto(rotulo);
        if (!temSimbolo(t)) return painter.drawText(caneta, t);
        const Linha linha = disporLinha(t, pontos, painter.layoutDirection());
        for (const QGlyphRun& g : linha.glifos) painter.drawGlyphRun(caneta - QPointF(0, linha.ascendente), g);
    };
    if (const std::optional<Disposicao> d = dispor(painter, rotulos, pontos, em, l)) {
        const QTransform paraLogico = painter.deviceTransform().inverted();
        pintarFundo(painter, pontos, paraLogico.mapRect(QRectF(d->capsula)), comSombra);
        for (std::size_t i = 0; i < rotulos.size(); ++i) escrever(paraLogico.map(QPointF(d->canetas[i])), rotulos[i]);
    } else {
        pintarFundo(painter, pontos, em, comSombra);
        const double linhaDeBase = em.center().y() - m.height() / 2 + m.ascent();
        double x = em.left() + 0.6 * pontos;
        for (std::size_t i = 0; i < rotulos.size(); ++i) {
            escrever(QPointF(x, linhaDeBase), rotulos[i]);
            x += l[i] + 0.8 * pontos;
        }
    }
    painter.restore();
}

}  // namespace tarvelo::DesenhoBalao
