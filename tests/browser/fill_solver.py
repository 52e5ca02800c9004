"""Finds the fills that win a fill level, for the browser test to tap: a fill gives the 4-connected
region of one colour around a cell a new colour; the level is won when every playable cell has the
final colour within the step budget. Colour 0 is a hole. Boards are lists in reading order."""

import os

WIDTH = 8
HEIGHT = 8


def region(board, cell):
    colour = board[cell]
    seen = {cell}
    todo = [cell]
    while todo:
        at = todo.pop()
        x, y = at % WIDTH, at // WIDTH
        for nx, ny in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
            if 0 <= nx < WIDTH and 0 <= ny < HEIGHT:
                n = ny * WIDTH + nx
                if n not in seen and board[n] == colour:
                    seen.add(n)
                    todo.append(n)
    return seen


def regions(board):
    """One representative cell per region, with the region's cells."""
    found = []
    covered = set()
    for cell, colour in enumerate(board):
        if colour == 0 or cell in covered:
            continue
        cells = region(board, cell)
        covered |= cells
        found.append((cell, cells))
    return found


def won(board, final):
    return all(c == final for c in board if c != 0)


def solve(board, final, steps, colours):
    """The shortest list of (cell, colour) fills that wins within `steps`, or None."""
    def search(board, depth):
        if won(board, final):
            return []
        if depth == 0:
            return None
        for cell, cells in regions(board):
            for colour in colours:
                if colour == board[cell]:
                    continue
                after = list(board)
                for c in cells:
                    after[c] = colour
                rest = search(after, depth - 1)
                if rest is not None:
                    return [(cell, colour)] + rest
        return None

    for depth in range(steps + 1):
        moves = search(list(board), depth)
        if moves is not None:
            return moves
    return None


def first_level(assets):
    """(final colour, board) of the first fill level the bundled settings name."""
    with open(os.path.join(assets, "external/configs/game_setting.txt"), encoding="utf-8") as f:
        for line in f:
            key, _, value = line.partition("=")
            if key.strip() == "fill_game.classes":
                name = value.strip()
                break
    path = os.path.join(assets, "external", name if name.endswith(".txt") else name + ".txt")
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    board = [int(c) for c in "".join(lines[8:8 + HEIGHT])]
    return int(lines[0]), board
