"""A mail server for the server's tests, on loopback, in one of three ways: STARTTLS and a login required
("starttls"), TLS from the first byte and a login required ("tls"), or in the clear and offering no TLS ("plain").

It prints "port N" once it listens, then each mail that it took as one line of JSON, and stops when its standard input
closes, so that it never outlives the test that started it.
"""

import argparse
import asyncio
import email
import email.utils
import json
import logging
import ssl
import sys
import warnings

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def written(headers):
    """When a mail says that it was written, in seconds since 1970, if its Date is as mail writes one; else None."""
    try:
        date = email.utils.parsedate_to_datetime(headers["Date"])
    except (TypeError, ValueError):
        return None
    return date.timestamp() if email.utils.format_datetime(date) == headers["Date"] else None


class Keeper:
    """Prints the mails of one connection, with how they came, once the client has said goodbye: by then the client
    has had the answer to each, so a test that reads one knows that the client is done with it."""

    def __init__(self, implicit_tls):
        self.implicit_tls = implicit_tls
        self.taken = []

    async def handle_DATA(self, server, session, envelope):
        login = session.auth_data.login.decode() if session.authenticated else None
        content = envelope.content.decode("utf-8", "replace")
        headers = email.message_from_string(content)
        self.taken.append({
            "Tls": self.implicit_tls or session.ssl is not None,
            "User": login,
            "From": envelope.mail_from,
            "To": envelope.rcpt_tos,
            "Message": content,
            "Written": written(headers),
            "MessageId": headers["Message-ID"],
        })
        return "250 Kept"

    async def handle_QUIT(self, server, session, envelope):
        for mail in self.taken:
            print(json.dumps(mail), flush=True)
        self.taken.clear()
        return "221 Farewell"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--mode", choices=["starttls", "tls", "plain"], required=True)
    parser.add_argument("--certificate")
    parser.add_argument("--key")
    parser.add_argument("--user", default="")
    parser.add_argument("--password", default="")
    options = parser.parse_args()
    # aiosmtpd tells of every connection and of every failed handshake, and asyncio of clients cut off at the end:
    # all of them what the tests do on purpose.
    logging.getLogger("mail.log").setLevel(logging.CRITICAL)
    logging.getLogger("asyncio").setLevel(logging.CRITICAL)
    # It warns of a login without STARTTLS even where the whole connection is TLS.
    warnings.filterwarnings("ignore", "Requiring AUTH while not requiring TLS")

    def authenticate(server, session, envelope, mechanism, data):
        known = (
            isinstance(data, LoginPassword)
            and data.login == options.user.encode()
            and data.password == options.password.encode()
        )
        # Not handled: aiosmtpd then answers a refusal with 535, as a mail provider does.
        return AuthResult(success=known, handled=False, auth_data=data)

    context = None
    if options.mode != "plain":
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(options.certificate, options.key)
    loop = asyncio.new_event_loop()

    def session():
        if options.mode == "plain":
            return SMTP(Keeper(False), loop=loop)
        if options.mode == "tls":
            # The whole connection is TLS, which aiosmtpd knows only of STARTTLS: its login may go ahead without it.
            return SMTP(Keeper(True), loop=loop, auth_required=True, auth_require_tls=False,
                        authenticator=authenticate)
        return SMTP(Keeper(False), loop=loop, tls_context=context, require_starttls=True, auth_required=True,
                    authenticator=authenticate)

    implicit = context if options.mode == "tls" else None
    server = loop.run_until_complete(loop.create_server(session, "127.0.0.1", 0, ssl=implicit))
    print("port", server.sockets[0].getsockname()[1], flush=True)
    loop.run_until_complete(loop.run_in_executor(None, sys.stdin.read))
    server.close()
    loop.run_until_complete(server.wait_closed())


if __name__ == "__main__":
    main()
