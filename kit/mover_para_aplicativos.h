// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A program run straight from where it was downloaded or unpacked (the Downloads folder,
// /tmp, a USB stick) is not installed: the next clean-up or unplugging loses it, and the
// desktop's menu does not know it. At launch the kit offers to move it into the user's
// programs (~/.local/bin) with a desktop entry, and to start the moved copy. The texts are
// the kit's own and carry Portuguese and English.

#include <QString>

#include <functional>

namespace tarvelo {

struct TextosDoMover {
    bool portugues = false;

    // Portuguese exactly when the application's texts are.
    static TextosDoMover atual();

    QString titulo(const QString& app) const;
    QString explicacao(const QString& app) const;
    QString explicacaoDaFalha(const QString& app) const;
    QString mover() const;
    QString agoraNao() const;
    QString tituloDaFalha() const;
};

namespace MoverParaAplicativos {

// Whether a program at `caminho` should be moved: inside the Downloads folder, or outside
// the home folder in /tmp, /var/tmp, /media, /run/media or /mnt. A program already in the
// user's programs folder never is, whatever folder holds it.
bool precisaMover(const QString& caminho, const QString& casa, const QString& downloads);

// The user's programs folder, "~/.local/bin", and the moved copy's path in it.
QString pastaDeProgramas(const QString& casa);
QString destino(const QString& casa, const QString& nome);

// The desktop entry of a copy at `executavel`: the application's template (@EXEC@ stands
// for the program, quoted as the Exec key wants) when it ships one, else a minimal entry.
QString entradaDesktop(const QString& executavel);

enum class Resultado { nadaAFazer, recusado, movido, falhou };

// The whole check and offer, called early at launch. True when the program was moved: the
// moved copy starts as soon as this process has ended, which it does right after the
// launch returns to the event loop.
bool oferecerSePreciso();

// Where the application program a command starts goes when the command moves into `casa`'s
// programs folder: ~/.local/libexec/NAME/NAME, where the moved command looks for it.
QString destinoDoPrograma(const QString& casa, const QString& nome);

// The offer for a program at `origem`, moved into `casa`'s programs folder; `abrirCopia`
// starts the copy (and this process then quits). Asks with an alert. `programa`: the
// application program the command at `origem` starts, which moves with it (empty: the
// command is the whole program).
Resultado oferecer(const QString& origem, const QString& casa, const std::function<void(const QString&)>& abrirCopia,
                   const QString& programa = {});

}  // namespace MoverParaAplicativos

}  // namespace tarvelo
