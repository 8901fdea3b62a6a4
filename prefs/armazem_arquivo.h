// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/armazem.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace tarvelo {

// The preferences as one JSON object in a file, a key per entry. Read once at construction and kept in
// memory; every change rewrites the whole file atomically, owner-only.
//
// Kinds on the way back: integral numbers that fit read as integers, other numbers as doubles; lists of
// strings and lists of numbers as such (an empty list as a list of strings); dates were written as
// ISO-8601 text and read back as that text, which `data` understands. Entries of any other kind (objects,
// null, mixed lists) read as missing but are written back untouched until their key is set or removed.
// Doubles that are not finite have no JSON form and are written as null.
//
// A file that cannot be read as an object is renamed aside with a dated suffix and the defaults are used;
// if it cannot be moved, the store keeps changes in memory only so that it is never overwritten. Only the
// newest few copies set aside are kept, so repeated failures do not pile them up.
class ArmazemArquivo final : public Armazem {
public:
    // $XDG_CONFIG_HOME/tarvelo/preferencias.json, or under ~/.config when that is unset or not absolute.
    static QString caminhoPadrao();

    // `agora` only dates the name of an unreadable file kept aside.
    explicit ArmazemArquivo(QString caminho = caminhoPadrao(), QDateTime agora = QDateTime::currentDateTime());
    // Two stores over one file would overwrite each other's changes.
    ArmazemArquivo(const ArmazemArquivo&) = delete;
    ArmazemArquivo& operator=(const ArmazemArquivo&) = delete;

    std::optional<Valor> valor(std::string_view chave) const override;
    // A failed write is logged; the value still changes in memory.
    void definir(std::string_view chave, Valor valor) override;
    void remover(std::string_view chave) override;

    const QString& caminho() const { return caminho_; }
    // Where this store put the unreadable file aside when it was built; none when it did not.
    const std::optional<QString>& postoDeLado() const { return postoDeLado_; }

    static constexpr int copiasGuardadas = 3;

private:
    void carregar(const QDateTime& agora);
    void porAParte(const QString& motivo, const QDateTime& agora);
    void apagarCopiasAntigas() const;
    void gravar() const;

    QString caminho_;
    ArmazemMemoria valores_;
    QJsonObject intocados_;
    bool gravavel_ = true;
    std::optional<QString> postoDeLado_;
};

}  // namespace tarvelo
