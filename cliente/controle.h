// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The client's side of the remote control, without Qt: the per-user socket
// ($XDG_RUNTIME_DIR/tarvelo/controle), one JSON request line out, one reply line in.

#include "cliente/json.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <sys/types.h>

namespace tarvelo::cliente {

// The socket's folder for this user: under XDG_RUNTIME_DIR when that is an absolute path
// to a folder of ours closed to others, else /tmp/tarvelo-UID.
std::string pastaDoControle();
std::string caminhoDoControle();
// A directory of this user that nobody else may enter (lstat: a symlink never counts).
bool pastaPrivada(const std::string& caminho);

// A request is one short JSON line; anything longer is not one of ours.
inline constexpr std::size_t tamanhoMaximoDoPedido = 4096;
inline constexpr int prazoDoClienteMs = 3000;

enum class Falha { semInstancia, semResposta };

// Sends one request and waits for the single reply line, blocking. Only a peer of this
// user, as the kernel tells, is spoken to; `aceitar` may turn it down by its process id
// before anything is sent.
std::variant<DocumentoJson, Falha> pedir(std::string_view comando, const std::optional<std::string>& argumento,
                                         const std::function<bool(pid_t)>& aceitar = {});

}  // namespace tarvelo::cliente
