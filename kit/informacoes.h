// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tarvelo {

// What a problem report says about the application and the machine it ran on.
struct Informacoes {
    QString nome;
    QString versao;
    QString compilacao;
    // The distribution's pretty name and the kernel: "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-18-amd64".
    // This and the next two are empty when they cannot be found out.
    QString sistema;
    // From the firmware (DMI product name).
    QString modelo;
    // The processor architecture ("x86_64", "aarch64").
    QString processador;
    // The language the application's texts are in.
    QString idioma;

    friend bool operator==(const Informacoes&, const Informacoes&) = default;

    // Reads the build, /etc/os-release (or /usr/lib/os-release), uname and DMI.
    static Informacoes doApp();
};

// PRETTY_NAME of an os-release text with its shell quoting undone (NAME when there is no
// PRETTY_NAME); none when neither is there.
std::optional<QString> nomeDoSistema(const QByteArray& osRelease);

}  // namespace tarvelo
