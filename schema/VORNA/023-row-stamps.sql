-- A record window saves to or deletes the row it showed, found by its row id.
-- SQLite gives a freed row id to the next row added, so a row id (or a key)
-- alone cannot tell the shown row from one put in its place since. Each table
-- a record window writes from a show gets a hidden stamp, _CARIMBO, that its
-- trigger gives every new row afresh, whoever adds it and however: with an
-- explicit row id, or as a copy of another row, stamp and all. The engine
-- hides the column from every field list and writes or deletes a row only
-- while its row id still holds the stamp it read. Rows older than this step
-- keep a Null stamp, which no row added from now on can have: adding the
-- column costs nothing on the large tables. A step that rebuilds one of these
-- tables must add the column and its trigger again.

ALTER TABLE CIAS ADD COLUMN _CARIMBO INTEGER;
CREATE TRIGGER CIAS_CARIMBO AFTER INSERT ON CIAS BEGIN
    UPDATE CIAS SET _CARIMBO = random() WHERE rowid = new.rowid;
END;

ALTER TABLE RAMOS ADD COLUMN _CARIMBO INTEGER;
CREATE TRIGGER RAMOS_CARIMBO AFTER INSERT ON RAMOS BEGIN
    UPDATE RAMOS SET _CARIMBO = random() WHERE rowid = new.rowid;
END;

ALTER TABLE ATENDE ADD COLUMN _CARIMBO INTEGER;
CREATE TRIGGER ATENDE_CARIMBO AFTER INSERT ON ATENDE BEGIN
    UPDATE ATENDE SET _CARIMBO = random() WHERE rowid = new.rowid;
END;

ALTER TABLE GRUPO ADD COLUMN _CARIMBO INTEGER;
CREATE TRIGGER GRUPO_CARIMBO AFTER INSERT ON GRUPO BEGIN
    UPDATE GRUPO SET _CARIMBO = random() WHERE rowid = new.rowid;
END;

ALTER TABLE PRODUTOR ADD COLUMN _CARIMBO INTEGER;
CREATE TRIGGER PRODUTOR_CARIMBO AFTER INSERT ON PRODUTOR BEGIN
    UPDATE PRODUTOR SET _CARIMBO = random() WHERE rowid = new.rowid;
END;

ALTER TABLE USUARIOS ADD COLUMN _CARIMBO INTEGER;
CREATE TRIGGER USUARIOS_CARIMBO AFTER INSERT ON USUARIOS BEGIN
    UPDATE USUARIOS SET _CARIMBO = random() WHERE rowid = new.rowid;
END;

ALTER TABLE DAMUS ADD COLUMN _CARIMBO INTEGER;
CREATE TRIGGER DAMUS_CARIMBO AFTER INSERT ON DAMUS BEGIN
    UPDATE DAMUS SET _CARIMBO = random() WHERE rowid = new.rowid;
END;

ALTER TABLE REGISTRO ADD COLUMN _CARIMBO INTEGER;
CREATE TRIGGER REGISTRO_CARIMBO AFTER INSERT ON REGISTRO BEGIN
    UPDATE REGISTRO SET _CARIMBO = random() WHERE rowid = new.rowid;
END;

ALTER TABLE CLIENTES ADD COLUMN _CARIMBO INTEGER;
CREATE TRIGGER CLIENTES_CARIMBO AFTER INSERT ON CLIENTES BEGIN
    UPDATE CLIENTES SET _CARIMBO = random() WHERE rowid = new.rowid;
END;

ALTER TABLE DOCUMENTOS ADD COLUMN _CARIMBO INTEGER;
CREATE TRIGGER DOCUMENTOS_CARIMBO AFTER INSERT ON DOCUMENTOS BEGIN
    UPDATE DOCUMENTOS SET _CARIMBO = random() WHERE rowid = new.rowid;
END;

ALTER TABLE VIDASAU ADD COLUMN _CARIMBO INTEGER;
CREATE TRIGGER VIDASAU_CARIMBO AFTER INSERT ON VIDASAU BEGIN
    UPDATE VIDASAU SET _CARIMBO = random() WHERE rowid = new.rowid;
END;

ALTER TABLE PROCEDE ADD COLUMN _CARIMBO INTEGER;
CREATE TRIGGER PROCEDE_CARIMBO AFTER INSERT ON PROCEDE BEGIN
    UPDATE PROCEDE SET _CARIMBO = random() WHERE rowid = new.rowid;
END;

ALTER TABLE LOGUI ADD COLUMN _CARIMBO INTEGER;
CREATE TRIGGER LOGUI_CARIMBO AFTER INSERT ON LOGUI BEGIN
    UPDATE LOGUI SET _CARIMBO = random() WHERE rowid = new.rowid;
END;
