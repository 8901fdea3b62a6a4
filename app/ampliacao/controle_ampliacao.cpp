// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ampliacao/controle_ampliacao.h"

#include "app/captura_de_tela.h"
#include "core/geometria.h"
#include "plataforma/coordenadas.h"
#include "plataforma/plataforma.h"
#include "prefs/diario.h"

#include <QGuiApplication>
#include <QScreen>

#include <chrono>
#include <utility>
#include <vector>

namespace tarvelo {

ControleAmpliacao::ControleAmpliacao(Plataforma& plataforma) : plataforma_(plataforma) {
    capturar = [](const QRect& geometria) { return capturarTela(geometria); };
    agora = [] {
        using namespace std::chrono;
        return Instante{duration<double>(steady_clock::now().time_since_epoch()).count()};
    };
    espera_ = std::make_unique<QTimer>();
    espera_->setSingleShot(true);
    // The timer dies with the controller, so the connection never outlives it.
    QObject::connect(espera_.get(), &QTimer::timeout, [this] { abrir(); });
}

ControleAmpliacao::~ControleAmpliacao() {
    relogio_.reset();
    espera_.reset();
    // Going away with the application: nobody is told, the window just goes.
    delete janela_;
}

double ControleAmpliacao::fator() const {
    if (janela_ == nullptr) return Ampliacao::fatorValido(prefs().fatorAmpliacao);
    return transicao_ ? transicao_->para : fatorNaTela_;
}

std::optional<Retangulo> ControleAmpliacao::tela() const {
    if (janela_ == nullptr) return std::nullopt;
    return tela_;
}

std::optional<Retangulo> ControleAmpliacao::regiao() const {
    if (janela_ == nullptr) return std::nullopt;
    return Ampliacao::regiao(ponteiro_, fatorNaTela_, tela_);
}

void ControleAmpliacao::alternar() {
    if (janela_ != nullptr)
        sair();
    else
        entrar();
}

void ControleAmpliacao::entrar() {
    if (janela_ != nullptr || abrindo()) return;
    if (impedida()) {
        qCInfo(diario, "ampliação: o desenho cobre a tela, não amplia");
        return;
    }

    const QList<QScreen*> telas = QGuiApplication::screens();
    const QRect primaria = coordenadas::geometriaPrimaria();
    std::vector<Retangulo> quadros;
    quadros.reserve(std::size_t(telas.size()));
    for (const QScreen* t : telas) quadros.push_back(coordenadas::paraCore(QRectF(t->geometry()), primaria));
    ponteiro_ = plataforma_.cursor();
    const std::optional<std::size_t> indice = Geometria::tela(ponteiro_, quadros);
    if (!indice) return;
    geometria_ = telas[qsizetype(*indice)]->geometry();
    tela_ = quadros[*indice];
    fatorNaTela_ = Ampliacao::fatorValido(prefs().fatorAmpliacao);
    transicao_.reset();

    const bool escondeu = aoPreparar();
    // The picture is read back from the server: what was just hidden must be gone there.
    plataforma_.niveis().sincronizar();
    if (escondeu && plataforma_.compositor().ativo()) {
        espera_->start(esperaDoCompositor);
        return;
    }
    abrir();
}

void ControleAmpliacao::abrir() {
    QImage foto = capturar(geometria_);
    if (foto.isNull()) {
        // A zoom of nothing would black the screen out: better no zoom. What hid comes back.
        qCWarning(diario, "ampliação: a tela não pôde ser lida, não amplia");
        aoSair();
        return;
    }
    appAnterior_ = plataforma_.appDaFrente().frente();
    if (appAnterior_ && ehEstaAplicacao(*appAnterior_)) appAnterior_.reset();
    janela_ = new JanelaAmpliacao(geometria_, std::move(foto), plataforma_.niveis(), &plataforma_.ampliacaoDireta());
    janela_->aoMexer = [this](QPointF local) {
        apontar(coordenadas::paraCore(local + QPointF(geometria_.topLeft())));
    };
    janela_->aoPassar = [this](int n) { passar(n); };
    janela_->aoSair = [this] { sair(); };
    janela_->aoDesenhar = [this] { aoDesenhar(); };
    janela_->aoSalvar = [this] { salvar(); };
    janela_->aoAlternarAoVivo = [this] { alternarAoVivo(); };
    janela_->definirAoVivo(prefs().ampliacaoAoVivo);
    janela_->aoCopiar = [this] { copiar(); };
    // The first picture is the right one: no frame of the plain screen scaled wrong.
    mostrarRegiao();
    janela_->mostrar();

    relogio_ = std::make_unique<QTimer>();
    // The easing is drawn at the rate the screen shows it.
    relogio_->setInterval(JanelaAmpliacao::intervaloDoQuadro);
    relogio_->setTimerType(Qt::PreciseTimer);
    // The timer dies with the controller, so the connection never outlives it.
    QObject::connect(relogio_.get(), &QTimer::timeout, [this] { avancar(agora()); });

    qCInfo(diario, "ampliação ligada em %.2fx", fatorNaTela_);
    aoEntrar();
}

void ControleAmpliacao::sair() {
    espera_->stop();
    if (janela_ == nullptr) return;
    aoSaindo();
    JanelaAmpliacao* janela = std::exchange(janela_, nullptr);
    relogio_.reset();
    transicao_.reset();
    janela->aoMexer = [](QPointF) {};
    janela->aoPassar = [](int) {};
    janela->aoSair = [] {};
    janela->aoDesenhar = [] {};
    janela->aoSalvar = [] {};
    janela->aoAlternarAoVivo = [] {};
    janela->aoCopiar = [] {};
    janela->hide();
    janela->close();
    // Escape and the right click arrive inside the window's own events.
    janela->deleteLater();
    qCInfo(diario, "ampliação desligada");
    // After aoSair: a drawing over the zoom closes there, and must not take the focus back.
    aoSair();
    if (appAnterior_ && !plataforma_.appDaFrente().terminou(*appAnterior_)) plataforma_.appDaFrente().ativar(*appAnterior_);
    appAnterior_.reset();
}

void ControleAmpliacao::passar(int n) {
    if (janela_ == nullptr || n == 0) return;
    const double destino = Ampliacao::passar(fator(), n);
    if (destino == fator()) return;
    transicao_ = Ampliacao::Transicao{fatorNaTela_, destino, agora()};
    guardar([destino](Preferencias& p) { p.fatorAmpliacao = destino; });
    relogio_->start();
}

void ControleAmpliacao::apontar(Ponto ponteiro) {
    if (janela_ == nullptr) return;
    ponteiro_ = ponteiro;
    mostrarRegiao();
}

void ControleAmpliacao::avancar(Instante instante) {
    if (janela_ == nullptr || !transicao_) return;
    fatorNaTela_ = transicao_->fator(instante);
    if (transicao_->terminou(instante)) {
        transicao_.reset();
        relogio_->stop();
    }
    mostrarRegiao();
}

void ControleAmpliacao::alternarAoVivo() {
    if (janela_ == nullptr) return;
    janela_->definirAoVivo(!janela_->querAoVivo());
    qCInfo(diario, janela_->querAoVivo() ? "ampliação ao vivo" : "ampliação parada");
}

void ControleAmpliacao::retomar() {
    if (janela_ == nullptr) return;
    janela_->mostrar();
}

SalvarDesenho::Imagem ControleAmpliacao::receitaDaImagem() const {
    if (janela_ == nullptr) return {};
    // The server's picture read back, or the still one shared: nothing writes into that one
    // while the zoom is open.
    return [imagem = janela_->imagemAtual(), fonte = janela_->fonte()] { return JanelaAmpliacao::ampliar(imagem, fonte); };
}

QImage ControleAmpliacao::imagem() const {
    const SalvarDesenho::Imagem receita = receitaDaImagem();
    return receita ? receita() : QImage();
}

bool ControleAmpliacao::salvar(const std::optional<QString>& caminho,
                               std::function<void(const SalvarDesenho::Resultado&)> pronto) {
    if (janela_ == nullptr || salvamento == nullptr) return false;
    salvamento->salvar(receitaDaImagem(), caminho, geometria_, std::move(pronto));
    return true;
}

bool ControleAmpliacao::copiar() {
    if (janela_ == nullptr || salvamento == nullptr) return false;
    salvamento->copiar(receitaDaImagem(), geometria_);
    return true;
}

void ControleAmpliacao::mostrarRegiao() {
    const QRectF global = coordenadas::paraQt(Ampliacao::regiao(ponteiro_, fatorNaTela_, tela_));
    janela_->mostrarRegiao(global.translated(-QPointF(geometria_.topLeft())));
}

}  // namespace tarvelo
