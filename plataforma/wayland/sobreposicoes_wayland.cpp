// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/wayland/sobreposicoes_wayland.h"

#include "plataforma/wayland/superficie_camada.h"
#include "plataforma/wayland/teclado_da_camada.h"
#include "prefs/diario.h"

#include <QScreen>

namespace tarvelo::wayland {

// Opens one connection to the compositor and makes from it the overlay surfaces and the keyboard
// surface for a given Qt screen. abrir gives an object only when there is a connection with a
// layer shell, so the other methods use conexao_ without a check. criar and tomarTeclado both find
// the Wayland output through saidaDe and pass on its registry name, not a pointer. What they
// return keeps a reference to the connection owned here, so it must be destroyed before this
// object.
std::unique_ptr<SobreposicoesWayland> SobreposicoesWayland::abrir() {
    QString motivo;
    std::unique_ptr<ConexaoWayland> conexao = ConexaoWayland::abrir(motivo);
    if (!conexao) {
        qCInfo(diario, "wayland: %s", qUtf8Printable(motivo));
        return nullptr;
    }
    if (conexao->camadas() == nullptr) return nullptr;
    return std::unique_ptr<SobreposicoesWayland>(new SobreposicoesWayland(std::move(conexao)));
}

const ConexaoWayland::Saida* SobreposicoesWayland::saidaDe(const QRect& telaNoServidor) const {
    const ConexaoWayland::Saida* melhor = nullptr;
    long long maior = 0;
    for (const auto& saida : conexao_->saidas()) {
        if (saida->geometria == telaNoServidor) return saida.get();
        const QRect comum = saida->geometria & telaNoServidor;
        const long long area = comum.isEmpty() ? 0 : (long long)comum.width() * comum.height();
        // Strictly greater, from 0: an output that shares nothing never wins, and of two that
        // share equally the first listed stays.
        if (area > maior) {
            maior = area;
            melhor = saida.get();
        }
    }
    return melhor;
}

const ConexaoWayland::Saida* SobreposicoesWayland::saidaDe(const QScreen& tela) const {
    // XWayland's screens are in the compositor's logical points; Qt's divide them by its ratio.
    const QRect g = tela.geometry();
    // A Qt screen of 1280x720 at 1280,0 with ratio 1.5 is looked up as 1920x1080 at 1920,0.
    const qreal r = tela.devicePixelRatio();
    const ConexaoWayland::Saida* saida =
        saidaDe(QRect(qRound(g.x() * r), qRound(g.y() * r), qRound(g.width() * r), qRound(g.height() * r)));
    if (saida == nullptr) qCWarning(diario, "wayland: nenhuma saída sob a tela %s", qUtf8Printable(tela.name()));
    return saida;
}

std::unique_ptr<SuperficieSobreposta> SobreposicoesWayland::criar(const QScreen& tela) {
    const ConexaoWayland::Saida* saida = saidaDe(tela);
    if (saida == nullptr) return nullptr;
    return std::make_unique<SuperficieCamada>(*conexao_, saida->nome);
}

std::unique_ptr<Sobreposicoes::Teclado> SobreposicoesWayland::tomarTeclado(QWidget& janela, const QScreen& tela) {
    const ConexaoWayland::Saida* saida = saidaDe(tela);
    if (saida == nullptr) return nullptr;
    return std::make_unique<TecladoDaCamada>(*conexao_, saida->nome, janela);
}

}  // namespace tarvelo::wayland
