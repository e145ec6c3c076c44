-- The harsh cases, laid over fixture.sql; the test then sets every field the
-- shipped definitions show (but the keys they select, join and group on) to
-- the widest value its declared type holds: wide accented capitals, stored in
-- a quarter of the rows with their accents apart from their letters and with
-- invisible format characters among them; ±9.999.999.999,99; the widest whole
-- numbers; memos of many paragraphs, whose rows and sheets run over a page.
-- With the participants of policy 5001 already over several pages, the twelve
-- of policy 8003 end on a page's last line in the insured list, so the next
-- page opens with the group's total.
INSERT INTO VIDASAU (CODIGO, NOME, APOLICE, SITUACAO, CODTIT, NOMTIT, CARTAO, VALIDADE, CPF, ANIV, TELEFONE1) VALUES
  (100, 'P0', '8003', 'Dependente', '100', 'T', '00000000000000000000', '2027-01-31 00:00:00', NULL, NULL, NULL),
  (101, 'P1', '8003', 'Dependente', '100', 'T', '00000000000000000001', '2027-01-31 00:00:00', NULL, NULL, NULL),
  (102, 'P2', '8003', 'Dependente', '100', 'T', '00000000000000000002', '2027-01-31 00:00:00', NULL, NULL, NULL),
  (103, 'P3', '8003', 'Dependente', '100', 'T', '00000000000000000003', '2027-01-31 00:00:00', NULL, NULL, NULL),
  (104, 'P4', '8003', 'Dependente', '100', 'T', '00000000000000000004', '2027-01-31 00:00:00', NULL, NULL, NULL),
  (105, 'P5', '8003', 'Dependente', '100', 'T', '00000000000000000005', '2027-01-31 00:00:00', NULL, NULL, NULL),
  (106, 'P6', '8003', 'Dependente', '100', 'T', '00000000000000000006', '2027-01-31 00:00:00', NULL, NULL, NULL),
  (107, 'P7', '8003', 'Dependente', '100', 'T', '00000000000000000007', '2027-01-31 00:00:00', NULL, NULL, NULL),
  (108, 'P8', '8003', 'Dependente', '100', 'T', '00000000000000000008', '2027-01-31 00:00:00', NULL, NULL, NULL),
  (109, 'P9', '8003', 'Dependente', '100', 'T', '00000000000000000009', '2027-01-31 00:00:00', NULL, NULL, NULL),
  (110, 'P10', '8003', 'Dependente', '100', 'T', '00000000000000000010', '2027-01-31 00:00:00', NULL, NULL, NULL),
  (111, 'P11', '8003', 'Dependente', '100', 'T', '00000000000000000011', '2027-01-31 00:00:00', NULL, NULL, NULL);
