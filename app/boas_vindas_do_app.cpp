// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/boas_vindas_do_app.h"

#include "versao.h"

namespace tarvelo::BoasVindasDoApp {

namespace {

// The Portuguese text doubles as the lookup key, so changing a literal passed here also changes
// which translation is asked for.
QString t(const Pacote& pacote, std::string_view chave) { return QString::fromStdString(pacote.traduzir(chave)); }

// The size goes along because a string_view need not end in a zero byte.
QString deVista(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

}  // namespace

QColor cor() { return {116, 72, 194}; }

// An empty value counts as missing, just like an absent one: with "2.3" and no build number the
// Portuguese pattern gives "Versão 2.3 (1)".
QString versao(const Pacote& pacote, const std::optional<QString>& curta, const std::optional<QString>& compilacao) {
    QString modelo = t(pacote, "Versão %@ (%@)");
    const QString valores[] = {curta && !curta->isEmpty() ? *curta : QStringLiteral("1.0"),
                               compilacao && !compilacao->isEmpty() ? *compilacao : QStringLiteral("1")};
    // One after the other: a value that itself holds %@ must stay as it is.
    qsizetype desde = 0;
    for (const QString& valor : valores) {
        const qsizetype pos = modelo.indexOf(QLatin1String("%@"), desde);
        // A translation with fewer placeholders simply leaves out the values that remain.
        if (pos < 0) break;
        modelo.replace(pos, 2, valor);
        // In "Versão %@ (%@)" the first placeholder is at 7; after "2.3" goes in, the search
        // resumes at 10, past the inserted text.
        desde = pos + valor.size();
    }
    return modelo;
}

// Designated initializers have to follow the order in which Conteudo declares its fields, so a
// reordering there must be repeated here.
BoasVindas::Conteudo conteudo(const Pacote& pacote) {
    return {
        .titulo = t(pacote, titulo),
        .cor = cor(),
        .nome = QStringLiteral("Tarvelo"),
        .codigo = t(pacote, "MZ-40 · CLARANTO PARA APRESENTAÇÕES"),
        .frase = t(pacote, frase),
        // The hotkeys as a Linux keyboard spells them; not translated.
        .gestos = {{QStringLiteral("Ctrl+Alt+Super+L"), t(pacote, "Ligue o claranto do cursor: anel, disco ou holofote.")},
                   {QStringLiteral("Ctrl+Alt+Super+R"), t(pacote, "Risque na tela com caneta, seta e texto.")},
                   {QStringLiteral("Ctrl+Alt+Super+T"), t(pacote, "Inicie e pause o cronômetro da apresentação.")}},
        .dica = t(pacote, "Clique no ícone para ligar; o clique direito abre o menu."),
        .versao = versao(pacote, deVista(versao::texto), deVista(versao::compilacao)),
        .botao = t(pacote, "Começar"),
    };
}

void mostrar(const Pacote& pacote, AppDaFrente& frente) { BoasVindas::mostrar(conteudo(pacote), frente); }

}  // namespace tarvelo::BoasVindasDoApp
