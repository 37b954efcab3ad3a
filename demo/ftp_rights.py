"""The accounts of a Vorlix FTP server for pyftpdlib: the players' account, which ships with
every client, reads everything and writes only where every client must; the admin account may
do everything. Used by the demo server and the tests' server.
"""

import os

from pyftpdlib.authorizers import DummyAuthorizer

# Below each server base folder (the released one, the test server's, a test's own), every client
# writes bug reports and skin uploads into these folders and the uninstall statistic into this
# file; the rest is what every client reads, so only the admin account may change it.
PLAYER_WRITE_FOLDERS = ("BugReport", "UserSkin")
PLAYER_WRITE_FILES = ("UNINSTALL_STAT.txt",)
# Store; make folder (a bug report claims its ticket number with a folder of its own).
PLAYER_WRITE_RIGHTS = "wm"
READ_PERM = "elr"
# Read, list, change folder; append, delete, rename, store, make folder, chmod, set mtime.
FULL_PERM = "elradfmwMT"


class FileRightsAuthorizer(DummyAuthorizer):
    """Players write by place, in whichever base folder: override_perm would need every base
    folder named in advance."""

    def __init__(self):
        super().__init__()
        self.players = set()

    def restrict_to_player_places(self, username):
        self.players.add(username)

    def has_perm(self, username, perm, path=None):
        if username in self.players and perm in PLAYER_WRITE_RIGHTS and path is not None:
            return self.is_player_place(username, path)
        return super().has_perm(username, perm, path)

    def is_player_place(self, username, path):
        home = os.path.realpath(self.get_home_dir(username))
        target = os.path.realpath(path)
        if os.path.commonpath([home, target]) != home:
            return False
        parts = os.path.relpath(target, home).split(os.sep)
        return (any(part in PLAYER_WRITE_FOLDERS for part in parts)
                or parts[-1] in PLAYER_WRITE_FILES)


def add_accounts(authorizer, root, player, admin=None):
    """player and admin are (name, password); without admin the player may do everything."""
    if admin is None:
        authorizer.add_user(player[0], player[1], root, perm=FULL_PERM)
        return
    authorizer.add_user(admin[0], admin[1], root, perm=FULL_PERM)
    authorizer.add_user(player[0], player[1], root, perm=READ_PERM)
    authorizer.restrict_to_player_places(player[0])
