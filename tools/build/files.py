"""File helpers shared by the build steps."""


def write_if_changed(path, text):
    """Leaves an up-to-date file untouched, so that nothing made from it is rebuilt."""
    if path.exists() and path.read_text() == text:
        return
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)
