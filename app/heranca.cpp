// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/heranca.h"

#include "app/cronometro/recurso_cronometro.h"

namespace tarvelo {

// Writes and reads the arguments that hand a process id and an optional timer to a relaunched
// copy. Both directions must agree on the order: option, id, then possibly the timer option and
// its text, so a valid list has two or four entries.
QStringList Heranca::argumentos() const {
    QStringList lista{QString::fromLatin1(opcaoSubstituir), QString::number(substituir)};
    if (cronometro) {
        // A timer that yields no text is left out, and the list stays at two entries.
        if (const std::optional<std::string> texto = cronometro->paraTexto()) {
            lista << QString::fromLatin1(opcaoCronometro) << QString::fromStdString(*texto);
        }
    }
    return lista;
}

std::optional<Heranca> Heranca::ler(const QStringList& argumentos, QString& erro) {
    erro.clear();
    // Past the end, value() gives an empty string: an empty list is an ordinary start, and a
    // missing id fails the number test below.
    if (argumentos.value(0) != QLatin1String(opcaoSubstituir)) return std::nullopt;
    Heranca heranca;
    bool numero = false;
    heranca.substituir = argumentos.value(1).toInt(&numero);
    if (!numero || heranca.substituir <= 0) {
        erro = QStringLiteral("%1 needs a process id").arg(QLatin1String(opcaoSubstituir));
        return std::nullopt;
    }
    if (argumentos.size() == 2) return heranca;
    if (argumentos.size() == 4 && argumentos[2] == QLatin1String(opcaoCronometro)) {
        heranca.cronometro =
            Cronometro::deTexto(argumentos[3].toStdString(), double(RecursoCronometro::minutosNoMaximo) * 60);
        if (heranca.cronometro) return heranca;
        erro = QStringLiteral("%1: not a timer: %2").arg(QLatin1String(opcaoCronometro), argumentos[3]);
        return std::nullopt;
    }
    erro = QStringLiteral("unexpected arguments after %1").arg(QLatin1String(opcaoSubstituir));
    return std::nullopt;
}

}  // namespace tarvelo
