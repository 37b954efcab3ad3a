"""The accounts of a Vorlix FTP server for pyftpdlib: the players' account, which ships with
every client, reads everything and writes only where every client must; the admin account may
do everything. Used by the demo server and the tests' server.
"""

import os

from pyftpdlib.authorizers import DummyAuthorizer

# Every client writes bug reports and skin uploads into these folders and the uninstall statistic
# into this file; the rest is what every client reads, so only the admin account may change it.
PLAYER_WRITE_FOLDERS = ("BugReport", "UserSkin")
PLAYER_WRITE_FILES = ("UNINSTALL_STAT.txt",)
# Read, list, change folder; store.
PLAYER_WRITE_PERM = "elrw"
READ_PERM = "elr"
# Read, list, change folder; append, delete, rename, store, make folder, chmod, set mtime.
FULL_PERM = "elradfmwMT"


class FileRightsAuthorizer(DummyAuthorizer):
    """override_perm takes folders only; this adds single files a user may store to."""

    def __init__(self):
        super().__init__()
        self.writable_files = {}

    def allow_store(self, username, path):
        self.writable_files.setdefault(username, set()).add(os.path.realpath(path))

    def has_perm(self, username, perm, path=None):
        if (perm == "w" and path is not None
                and os.path.realpath(path) in self.writable_files.get(username, ())):
            return True
        return super().has_perm(username, perm, path)


def add_accounts(authorizer, root, player, admin=None):
    """player and admin are (name, password); without admin the player may do everything."""
    if admin is None:
        authorizer.add_user(player[0], player[1], root, perm=FULL_PERM)
        return
    authorizer.add_user(admin[0], admin[1], root, perm=FULL_PERM)
    authorizer.add_user(player[0], player[1], root, perm=READ_PERM)
    for folder in PLAYER_WRITE_FOLDERS:
        path = os.path.join(root, folder)
        os.makedirs(path, exist_ok=True)
        authorizer.override_perm(player[0], path, PLAYER_WRITE_PERM, recursive=True)
    for name in PLAYER_WRITE_FILES:
        authorizer.allow_store(player[0], os.path.join(root, name))
