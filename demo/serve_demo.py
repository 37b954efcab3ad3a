#!/usr/bin/python3
"""Serves the demo server tree over plain FTP on 127.0.0.1 to the players' account and an admin.

    serve_demo.py ROOT USER [--admin-user ADMIN] < passwords

The password comes as the first line of standard input, the admin's as the second, so that they
never show in the process list. With an admin account the players' one writes only where every
client must (ftp_rights.py); without one it may do everything. Prints the bound port (a free one unless --port is given) as the first line on stdout,
then serves until it is stopped. Needs pyftpdlib (Debian's python3-pyftpdlib).
"""

import argparse
import logging
import sys

from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

from ftp_rights import FileRightsAuthorizer, add_accounts


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("root", help="folder served as the user's home")
    parser.add_argument("user")
    parser.add_argument("--port", type=int, default=0, help="0 picks a free port")
    parser.add_argument("--admin-user", help="the admin account (password: second input line)")
    parser.add_argument("--log", help="file for the server's log (default: standard error)")
    arguments = parser.parse_args()
    password = sys.stdin.readline().rstrip("\r\n")
    if not password:
        parser.error("the password (first line of standard input) is empty")
    admin = None
    if arguments.admin_user:
        admin_password = sys.stdin.readline().rstrip("\r\n")
        if not admin_password:
            parser.error("the admin password (second line of standard input) is empty")
        admin = (arguments.admin_user, admin_password)

    logging.basicConfig(level=logging.INFO, filename=arguments.log,
                        format="%(asctime)s %(levelname)s %(message)s")
    authorizer = FileRightsAuthorizer()
    add_accounts(authorizer, arguments.root, (arguments.user, password), admin)

    class Handler(FTPHandler):
        pass

    Handler.authorizer = authorizer
    Handler.banner = "Vorlix demo server ready."
    server = FTPServer(("127.0.0.1", arguments.port), Handler)
    print(server.address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.close_all()


if __name__ == "__main__":
    main()
