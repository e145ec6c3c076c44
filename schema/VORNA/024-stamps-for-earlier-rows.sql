-- Every row older than step 023 still had a Null stamp, so two of them could
-- not be told apart: an old row recoded into another one's key took that
-- row's save. Each such row gets a stamp of its own now, in one pass a table.
-- Rows added since have theirs from the trigger, which stays as it was.
--
-- VACUUM numbers anew the rows of a table that has neither an index nor an
-- INTEGER PRIMARY KEY, so a compaction would move the settings and level-code
-- rows away from the row id a window showed them under. An index on the
-- hidden stamp keeps their row ids and adds no field to either table.

UPDATE CIAS SET _CARIMBO = random() WHERE _CARIMBO IS NULL;
UPDATE RAMOS SET _CARIMBO = random() WHERE _CARIMBO IS NULL;
UPDATE ATENDE SET _CARIMBO = random() WHERE _CARIMBO IS NULL;
UPDATE GRUPO SET _CARIMBO = random() WHERE _CARIMBO IS NULL;
UPDATE PRODUTOR SET _CARIMBO = random() WHERE _CARIMBO IS NULL;
UPDATE USUARIOS SET _CARIMBO = random() WHERE _CARIMBO IS NULL;
UPDATE DAMUS SET _CARIMBO = random() WHERE _CARIMBO IS NULL;
UPDATE REGISTRO SET _CARIMBO = random() WHERE _CARIMBO IS NULL;
UPDATE CLIENTES SET _CARIMBO = random() WHERE _CARIMBO IS NULL;
UPDATE DOCUMENTOS SET _CARIMBO = random() WHERE _CARIMBO IS NULL;
UPDATE VIDASAU SET _CARIMBO = random() WHERE _CARIMBO IS NULL;
UPDATE PROCEDE SET _CARIMBO = random() WHERE _CARIMBO IS NULL;
UPDATE LOGUI SET _CARIMBO = random() WHERE _CARIMBO IS NULL;

CREATE INDEX DAMUS_POR_CARIMBO ON DAMUS (_CARIMBO);
CREATE INDEX REGISTRO_POR_CARIMBO ON REGISTRO (_CARIMBO);
