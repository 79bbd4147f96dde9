"""Imports DXF files with FreeCAD's own DXF importer, run by freecadcmd.

The files are named by TROVANA_DXF, separated by ':'. For each it prints the
objects the import makes and the kinds of their edges
("objects 650 lines 0 arcs 650 other 0"), then the same with the importer's
"group layers" preference on ("grouped 1 edges 650"). freecadcmd passes no
arguments to a script, hence the variable; run it with HOME set to a
scratch folder, as it writes its preferences there.
"""
import os

import FreeCAD
import Import

draft = FreeCAD.ParamGet("User parameter:BaseApp/Preferences/Mod/Draft")


def imported(path, grouped):
    draft.SetBool("groupLayers", grouped)
    doc = FreeCAD.newDocument()
    Import.readDXF(path)
    doc.recompute()
    edges = [e for o in doc.Objects if hasattr(o, "Shape") for e in o.Shape.Edges]
    kinds = [type(e.Curve).__name__ for e in edges]
    result = (len(doc.Objects), len(edges), kinds.count("Line"), kinds.count("Circle"))
    FreeCAD.closeDocument(doc.Name)
    return result


for path in os.environ["TROVANA_DXF"].split(":"):
    objects, edges, lines, arcs = imported(path, False)
    print("objects", objects, "lines", lines, "arcs", arcs, "other", edges - lines - arcs)
    objects, edges, _, _ = imported(path, True)
    print("grouped", objects, "edges", edges)
