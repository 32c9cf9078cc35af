"""Binding classes of the component, generated from the catalogue (filled in later)."""


def emit(cat, source):
    return {}
