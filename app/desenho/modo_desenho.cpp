// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desenho/modo_desenho.h"

#include "core/geometria.h"
#include "plataforma/coordenadas.h"
#include "plataforma/plataforma.h"
#include "prefs/diario.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace tarvelo {

ModoDesenho::ModoDesenho(Plataforma& plataforma, const Pacote& pacote)
    : plataforma_(plataforma), pacote_(pacote), salvamento_(pacote, plataforma.niveis()) {
    agora = [] { return Instante{double(QDateTime::currentMSecsSinceEpoch()) / 1000}; };
    esperaDoCompositor_.setSingleShot(true);
    esperaDoCompositor_.setInterval(msDoCompositor);

    Compositor& compositor = plataforma_.compositor();
    observacao_ = compositor.observar([this](bool ativo) { compositorMudou(ativo); });
}

BarraDeFerramentas& ModoDesenho::barra() {
    if (barra_) return *barra_;
    barra_ = std::make_unique<BarraDeFerramentas>(pacote_, plataforma_.niveis());
    BarraDeFerramentas& barra = *barra_;
    barra.aoEscolherFerramenta = [this](Ferramenta f) {
        if (TelaDeDesenho* t = tela()) {
            t->definirFerramenta(f);
            t->aoMudar();
        }
    };
    barra.aoEscolherCor = [this](CorClaranto c) {
        if (TelaDeDesenho* t = tela()) t->definirCor(c);
    };
    barra.aoEscolherQuadro = [this](Quadro q) {
        if (TelaDeDesenho* t = tela()) t->alternarQuadro(q);
    };
    barra.aoDesfazer = [this] {
        if (TelaDeDesenho* t = tela()) t->desfazer();
    };
    barra.aoApagarTudo = [this] {
        if (TelaDeDesenho* t = tela()) t->apagarTudo();
    };
    barra.aoSalvar = [this] { salvar(); };
    barra.aoCopiar = [this] { copiar(); };
    barra.aoSair = [this] { sair(); };
    compositorMudou(plataforma_.compositor().ativo());
    return barra;
}

ModoDesenho::~ModoDesenho() {
    relogio_.reset();
    // Going away with the application: nobody is told, the window just goes.
    delete janela_;
}

void ModoDesenho::compositorMudou(bool ativo) {
    salvamento_.recortar(!ativo);
    if (!barra_) return;
    // Without a compositor the panels' transparent corners would show black.
    barra_->janela().recortar(!ativo);
    barra_->dica().recortar(!ativo);
}

void ModoDesenho::alternar() {
    if (janela_ != nullptr)
        sair();
    else
        entrar();
}

void ModoDesenho::entrar() {
    if (janela_ != nullptr) return;

    const QList<QScreen*> telas = QGuiApplication::screens();
    const QRect primaria = coordenadas::geometriaPrimaria();
    std::vector<Retangulo> quadros;
    quadros.reserve(std::size_t(telas.size()));
    for (const QScreen* t : telas) quadros.push_back(coordenadas::paraCore(QRectF(t->geometry()), primaria));
    const std::optional<std::size_t> indice = Geometria::tela(plataforma_.cursor(), quadros);
    if (!indice) return;
    const QScreen& tela = *telas[qsizetype(*indice)];

    appAnterior_ = plataforma_.appDaFrente().frente();
    if (appAnterior_ && ehEstaAplicacao(*appAnterior_)) appAnterior_.reset();

    janela_ = new JanelaDeDesenho(tela.geometry(), plataforma_.niveis(), plataforma_.compositor().ativo());
    janela_->porBaixo = porBaixo;
    // A drag sends hundreds of moves a second: each is worth reading on the shortest way.
    plataforma_.ponteiroDireto().assumir(janela_);
    TelaDeDesenho& canvas = janela_->tela();
    canvas.agora = [this] { return agora(); };
    const Preferencias p = prefs();
    canvas.definirFerramenta(p.ferramenta);
    canvas.definirCor(p.corDesenho);
    canvas.aoSair = [this] { sair(); };
    canvas.aoMudar = [this] { mudou(); };
    canvas.aoAlterarDesenho = [this] { agendarApagar(); };
    canvas.aoSalvar = [this] { salvar(); };
    canvas.aoCopiar = [this] { copiar(); };
    canvas.setCursor(Qt::CrossCursor);
    aoPreparar();
    // The picture is read back from the server: what was just hidden must be gone there.
    plataforma_.niveis().sincronizar();
    // Through a compositor what was hidden leaves the screen only with the compositor's next
    // frames: the picture waits for them, taken with the window up but still clear.
    const bool esperar = janela_->comCompositor() && escondeuDevagar();
    janela_->mostrar(!esperar);
    // Where the desktop gives our X window no keyboard (a Wayland session), a surface of the
    // platform's own takes it for the canvas.
    teclado_ = plataforma_.tomarTeclado(*janela_, tela);
    if (esperar) {
        QObject::disconnect(&esperaDoCompositor_, nullptr, nullptr, nullptr);
        // The screen may go meanwhile; the drawing then closes, or is closing.
        QObject::connect(&esperaDoCompositor_, &QTimer::timeout, janela_,
                         [this, qual = QPointer<QScreen>(telas[qsizetype(*indice)])] {
                             janela_->fotografarPorBaixo();
                             if (qual) mostrarBarra(*qual);
                         });
        esperaDoCompositor_.start();
    } else {
        mostrarBarra(tela);
    }

    mudou();
    ligarRelogio();
    qCInfo(diario, "modo desenho ligado");
    aoEntrar();
}

void ModoDesenho::mostrarBarra(const QScreen& tela) {
    // Centred, a little below the top of the visible area, worked out in core points
    // (y up) like every other frame and turned into Qt's only to place the panel.
    const QRect primaria = coordenadas::geometriaPrimaria();
    const Retangulo visivel = coordenadas::paraCore(QRectF(tela.availableGeometry()), primaria);
    BarraDeFerramentas& barra = this->barra();
    const QSize tamanho = barra.janela().size();
    const Retangulo lugar{visivel.midX() - 0.5 * tamanho.width(), visivel.maxY() - tamanho.height() - margemDaBarra,
                          double(tamanho.width()), double(tamanho.height())};
    barra.mostrarEm(coordenadas::paraQt(lugar, primaria).topLeft().toPoint());
}

void ModoDesenho::sair() {
    if (janela_ == nullptr) return;
    esperaDoCompositor_.stop();
    JanelaDeDesenho* janela = std::exchange(janela_, nullptr);
    teclado_.reset();
    TelaDeDesenho& canvas = janela->tela();
    canvas.cancelarTexto();
    relogio_.reset();
    if (barra_) barra_->esconder();

    canvas.aoSair = [] {};
    canvas.aoMudar = [] {};
    canvas.aoAlterarDesenho = [] {};
    canvas.aoSalvar = [] {};
    canvas.aoCopiar = [] {};
    janela->hide();
    janela->close();
    // Escape arrives inside the canvas's own key event: it cannot be deleted from here.
    janela->deleteLater();

    if (appAnterior_ && !ehEstaAplicacao(*appAnterior_) && !plataforma_.appDaFrente().terminou(*appAnterior_)) {
        plataforma_.appDaFrente().ativar(*appAnterior_);
    }
    appAnterior_.reset();

    qCInfo(diario, "modo desenho desligado");
    aoSair();
}

SalvarDesenho::Imagem ModoDesenho::receitaDaImagem() {
    if (janela_ == nullptr) return {};
    TelaDeDesenho& canvas = janela_->tela();
    // What is typed is part of what shows.
    canvas.terminarTexto();
    // Copies: the worker paints them while the canvas goes on changing or goes away.
    return [desenho = canvas.desenho(), fundo = janela_->telaPorBaixo(), tamanho = canvas.size(),
            escala = canvas.devicePixelRatioF()] { return salvamento::compor(desenho, fundo, tamanho, escala); };
}

QImage ModoDesenho::imagem() {
    const SalvarDesenho::Imagem receita = receitaDaImagem();
    return receita ? receita() : QImage();
}

bool ModoDesenho::salvar(const std::optional<QString>& caminho,
                         std::function<void(const SalvarDesenho::Resultado&)> pronto) {
    if (janela_ == nullptr) return false;
    salvamento_.salvar(receitaDaImagem(), caminho, janela_->geometry(), std::move(pronto));
    return true;
}

bool ModoDesenho::copiar() {
    if (janela_ == nullptr) return false;
    salvamento_.copiar(receitaDaImagem(), janela_->geometry());
    return true;
}

void ModoDesenho::conferirApagar(Instante agora) {
    TelaDeDesenho* canvas = tela();
    if (canvas == nullptr || !prefs().apagarSozinho) return;
    // Clearing sets the clock again through the canvas; anything else leaves it to be set
    // here, for a clock that came early or a drawing that changed meanwhile.
    if (canvas->desenho().deveApagarSozinho(agora)) {
        canvas->limpar();
    } else {
        agendarApagar();
    }
}

void ModoDesenho::preferenciasMudaram() { agendarApagar(); }

void ModoDesenho::ligarRelogio() {
    relogio_ = std::make_unique<QTimer>();
    relogio_->setSingleShot(true);
    relogio_->setTimerType(Qt::PreciseTimer);
    // The timer dies with the controller, so the connection never outlives it.
    QObject::connect(relogio_.get(), &QTimer::timeout, [this] { conferirApagar(agora()); });
    agendarApagar();
}

void ModoDesenho::agendarApagar() {
    TelaDeDesenho* canvas = tela();
    if (!relogio_ || canvas == nullptr) return;
    const std::optional<double> espera =
        prefs().apagarSozinho ? canvas->desenho().esperaParaApagar(agora()) : std::nullopt;
    if (!espera) {
        relogio_->stop();
        return;
    }
    // Whole milliseconds rounded up: the clock never comes before the drawing is due.
    relogio_->start(int(std::ceil(*espera * 1000)));
}

void ModoDesenho::mudou() {
    TelaDeDesenho* canvas = tela();
    if (canvas == nullptr) return;
    const Ferramenta f = canvas->ferramenta();
    const CorClaranto c = canvas->cor();
    // The eraser is never the tool drawing mode opens with.
    guardar([f, c](Preferencias& p) {
        if (f != Ferramenta::borracha) p.ferramenta = f;
        p.corDesenho = c;
    });
    barra().marcar(f, c, canvas->desenho().quadro);
}

}  // namespace tarvelo
