-- The day's agenda selects the rows of one day by its year, month and day
-- ("month({DOCUMENTOS.VIGENCIAFINAL}) = 7 and year(...) = 2025 and day(...) = 15"),
-- which the report engine turns into these three expressions of the stored
-- date text. A plain index on the date cannot serve them, so each report read
-- its whole table; an index on the same three expressions finds the day's rows.
-- They serve only while the engine writes the expressions exactly so.
CREATE INDEX DOCUMENTOS_VIGENCIAFINAL_DIA ON DOCUMENTOS (
    CAST(substr(VIGENCIAFINAL, 1, 4) AS INTEGER),
    CAST(substr(VIGENCIAFINAL, 6, 2) AS INTEGER),
    CAST(substr(VIGENCIAFINAL, 9, 2) AS INTEGER));
CREATE INDEX DOCUMENTOS_VIGENCIAINICIAL_DIA ON DOCUMENTOS (
    CAST(substr(VIGENCIAINICIAL, 1, 4) AS INTEGER),
    CAST(substr(VIGENCIAINICIAL, 6, 2) AS INTEGER),
    CAST(substr(VIGENCIAINICIAL, 9, 2) AS INTEGER));
CREATE INDEX CLIENTES_HABI_DIA ON CLIENTES (
    CAST(substr(HABI, 1, 4) AS INTEGER),
    CAST(substr(HABI, 6, 2) AS INTEGER),
    CAST(substr(HABI, 9, 2) AS INTEGER));
-- The instalments falling due are asked for only while not yet received: the
-- index holds those alone, a small part of the table.
CREATE INDEX PARCELAS_DV1_DIA ON PARCELAS (
    CAST(substr(DV1, 1, 4) AS INTEGER),
    CAST(substr(DV1, 6, 2) AS INTEGER),
    CAST(substr(DV1, 9, 2) AS INTEGER)) WHERE DP1 IS NULL;

-- The production summary reads each client's documents in force alone: with
-- the status beside the client code the index finds them without reading the
-- client's other documents. It serves every find by client code as well.
DROP INDEX DOCUMENTOS_CODCLIENTE;
CREATE INDEX DOCUMENTOS_CODCLIENTE_VIGENTE ON DOCUMENTOS (CODCLIENTE, VIGENTE COLLATE VORNA_NOCASE);
