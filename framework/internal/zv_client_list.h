// The client lists of the input servers: doubly linked through the clients' own links, the
// most recently constructed client at the head. Servers have `m_firstClient`; clients have
// `m_server`, `m_next` and `m_prev`.
#pragma once

template <class Server, class Client>
void _zvClientLinkHead(Server* server, Client* c) {
    c->m_server = server;
    c->m_next = server->m_firstClient;
    if (c->m_next) c->m_next->m_prev = c;
    server->m_firstClient = c;
}

template <class Client>
void _zvClientUnlink(Client* c) {
    if (!c->m_server) return;
    if (c->m_prev)
        c->m_prev->m_next = c->m_next;
    else
        c->m_server->m_firstClient = c->m_next;
    if (c->m_next) c->m_next->m_prev = c->m_prev;
    c->m_server = nullptr;
    c->m_next = c->m_prev = nullptr;
}

// Clients that outlive their server answer from what they last had instead of reaching
// freed memory.
template <class Server>
void _zvClientDetachAll(Server* server) {
    for (auto* c = server->m_firstClient; c;) {
        auto* next = c->m_next;
        c->m_server = nullptr;
        c->m_next = c->m_prev = nullptr;
        c = next;
    }
    server->m_firstClient = nullptr;
}
